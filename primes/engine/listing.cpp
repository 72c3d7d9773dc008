#include "primes/engine/listing.hpp"

#include <algorithm>
#include <new>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "odd_sieve.hpp"
#include "page_advice.hpp"
#include "parallel_chunks.hpp"
#include "segment_text.hpp"

namespace karvelo::primes {

namespace {

using sieve::kChunkBits;
using sieve::kSegmentBits;
using sieve::kWordBits;

constexpr std::uint64_t roundDown(std::uint64_t value, std::uint64_t step)
{
    return value / step * step;
}

// The odd numbers from 3 of the range, as bits [first, end), cut into chunks at the multiples
// of kChunkBits.
struct OddPlan {
    std::uint64_t first = 0;
    std::uint64_t end = 0;

    std::size_t chunks() const { return first >= end ? 0 : (end - 1) / kChunkBits - first / kChunkBits + 1; }
    std::uint64_t chunkBegin(std::size_t c) const
    {
        return std::max(first, roundDown(first, kChunkBits) + c * kChunkBits);
    }
    std::uint64_t chunkEnd(std::size_t c) const
    {
        return std::min(end, roundDown(first, kChunkBits) + (c + 1) * kChunkBits);
    }
};

// Sieves the bits [begin, end) segment by segment and hands each one, trimmed to the range,
// to visit(words, firstBit).
template <class Visit>
void sieveChunk(sieve::SegmentSieve& sieve, std::uint64_t begin, std::uint64_t end, Visit visit)
{
    std::uint64_t first = roundDown(begin, kWordBits);
    const std::uint64_t last = roundDown(end + kWordBits - 1, kWordBits);
    sieve.seek(first);
    while (first < last) {
        const std::uint64_t stop = std::min(last, roundDown(first, kSegmentBits) + kSegmentBits);
        const std::span<std::uint64_t> words = sieve.next(stop - first);
        if (begin > first) words.front() &= ~std::uint64_t{0} << (begin - first);
        if (end < stop) words.back() &= ~(~std::uint64_t{0} << (end % kWordBits));
        visit(std::span<const std::uint64_t>(words), first);
        first = stop;
    }
}

unsigned workersFor(std::size_t chunks, const ListingOptions& options)
{
    unsigned workers = options.workers != 0 ? options.workers : std::thread::hardware_concurrency();
    return static_cast<unsigned>(std::clamp<std::size_t>(chunks, 1, std::max(workers, 1u)));
}

std::unique_ptr<char[]> allocateText(std::size_t size, const ListingOptions& options)
{
    if (size > options.maxTextBytes) throw std::bad_alloc();
    // Not value-initialised: the writing pass stores every byte exactly once.
    auto bytes = std::make_unique_for_overwrite<char[]>(size);
    preferHugePages(bytes.get(), size);
    return bytes;
}

// The chunks of a range and the workers that sieve them, each with a sieve of its own that it
// keeps from the counting pass to the writing pass.
class ChunkWork {
public:
    ChunkWork(const OddPlan& plan, std::uint64_t lastNumber, const ListingOptions& options)
        : plan_(plan), lastNumber_(lastNumber), sieves_(workersFor(plan.chunks(), options))
    {
    }

    // The primes and text bytes of every chunk.
    std::vector<sieve::TextSize> measure()
    {
        std::vector<sieve::TextSize> sizes(plan_.chunks());
        forEachChunk(sizes.size(), workers(), [&](unsigned worker, std::size_t c) {
            visitChunk(worker, c, [&](std::span<const std::uint64_t> words, std::uint64_t first) {
                const sieve::TextSize size = sieve::measureText(words, first);
                sizes[c].primes += size.primes;
                sizes[c].bytes += size.bytes;
            });
        });
        return sizes;
    }

    // Writes each chunk's text at text + offsets[c]; it must fill sizes[c].bytes exactly.
    void write(char* text, const std::vector<std::uint64_t>& offsets, const std::vector<sieve::TextSize>& sizes)
    {
        forEachChunk(sizes.size(), workers(), [&](unsigned worker, std::size_t c) {
            char* out = text + offsets[c];
            visitChunk(worker, c, [&](std::span<const std::uint64_t> words, std::uint64_t first) {
                out = sieve::writeText(words, first, out);
            });
            if (out != text + offsets[c] + sizes[c].bytes) {
                throw std::logic_error("listing: written text differs from its counted size");
            }
        });
    }

private:
    unsigned workers() const { return static_cast<unsigned>(sieves_.size()); }

    template <class Visit>
    void visitChunk(unsigned worker, std::size_t c, Visit visit)
    {
        if (!sieves_[worker]) sieves_[worker].emplace(lastNumber_);  // in the worker's thread
        sieveChunk(*sieves_[worker], plan_.chunkBegin(c), plan_.chunkEnd(c), visit);
    }

    OddPlan plan_;
    std::uint64_t lastNumber_;
    std::vector<std::optional<sieve::SegmentSieve>> sieves_;
};

}  // namespace

PrimeList listPrimes(std::int32_t a, std::int32_t b, const ListingOptions& options)
{
    const std::int64_t low = std::max<std::int64_t>(a, 2);
    if (low > b) return {};
    const bool withTwo = low == 2;  // "2 " heads the text; the sieve knows odd numbers only
    const OddPlan plan{static_cast<std::uint64_t>(low) / 2, (static_cast<std::uint64_t>(b) + 1) / 2};
    ChunkWork work(plan, static_cast<std::uint64_t>(b), options);

    const std::vector<sieve::TextSize> sizes = work.measure();
    std::vector<std::uint64_t> offsets(sizes.size());
    PrimeList list;
    list.size = withTwo ? 2 : 0;
    std::uint64_t primes = withTwo ? 1 : 0;
    for (std::size_t c = 0; c < sizes.size(); ++c) {
        offsets[c] = list.size;
        list.size += sizes[c].bytes;
        primes += sizes[c].primes;
    }
    list.count = static_cast<std::int32_t>(primes);  // at most 105,097,565 primes below 2^31
    if (list.size == 0) return list;

    list.bytes = allocateText(list.size, options);
    if (withTwo) std::copy_n("2 ", 2, list.bytes.get());
    work.write(list.bytes.get(), offsets, sizes);
    return list;
}

}  // namespace karvelo::primes
