#include "primes/engine/listing.hpp"

#include <algorithm>
#include <new>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "listplan.hpp"
#include "parallelchunks.hpp"
#include "rangesieve.hpp"
#include "segmenttext.hpp"

namespace karvelo::primes::engine {

// The engine's internals this file uses.
using detail::forEachChunk;
using detail::kChunkNumbers;
using detail::ListChunk;
using detail::ListPlan;
using detail::planList;

namespace {

unsigned workersFor(std::size_t chunks, const ListingOptions& options)
{
    const unsigned workers = options.workers != 0 ? options.workers : std::thread::hardware_concurrency();
    return static_cast<unsigned>(std::clamp<std::size_t>(chunks, 1, std::max(workers, 1u)));
}

// The text ends where the plan says; a chunk's text that would grow beyond its place (only a
// fault could make it) is stopped before it is written.
void checkRoom(std::uint64_t bytes, const char* out, const char* end)
{
    if (bytes > static_cast<std::uint64_t>(end - out)) {
        throw std::logic_error("listing: a chunk's text outgrows its counted size");
    }
}

// 2, 3 and 5, which the wheel leaves out, where they lie in [first, end).
char* writeSmallPrimes(std::uint64_t first, std::uint64_t end, char* out, const char* textEnd)
{
    for (const char digit : {'2', '3', '5'}) {
        const std::uint64_t p = static_cast<std::uint64_t>(digit - '0');
        if (first <= p && p < end) {
            checkRoom(2, out, textEnd);
            *out++ = digit;
            *out++ = ' ';
        }
    }
    return out;
}

// The workers of a listing, each with a sieve of its own, made in its own thread when it takes
// its first chunk; the first worker's also counts the ends of the range.
class ChunkWriters {
public:
    ChunkWriters(std::uint64_t lastNumber, unsigned workers) : lastNumber_(lastNumber), sieves_(workers) {}

    sieve::WheelSieve& sieve(unsigned worker)
    {
        if (!sieves_[worker]) sieves_[worker].emplace(lastNumber_);
        return *sieves_[worker];
    }

    // Writes every chunk's text at text + its offset, on all workers; each must fill its bytes.
    void write(char* text, const std::vector<ListChunk>& chunks)
    {
        forEachChunk(chunks.size(), static_cast<unsigned>(sieves_.size()), [&](unsigned worker, std::size_t c) {
            const ListChunk& chunk = chunks[c];
            const char* const end = text + chunk.offset + chunk.bytes;
            char* out = writeSmallPrimes(chunk.first, chunk.end, text + chunk.offset, end);
            sieve::sieveRange(sieve(worker), chunk.first, chunk.end,
                              [&](std::span<const std::uint64_t> words, std::uint64_t first) {
                                  checkRoom(sieve::textBytes(words, first), out, end);
                                  out = sieve::writeText(words, first, out);
                              });
            if (out != end) throw std::logic_error("listing: a chunk's text falls short of its counted size");
        });
    }

private:
    std::uint64_t lastNumber_;
    std::vector<std::optional<sieve::WheelSieve>> sieves_;
};

}  // namespace

PrimeList listPrimes(std::int32_t a, std::int32_t b, const ListingOptions& options, rt::PageBuffer reuse)
{
    const std::int64_t low = std::max<std::int64_t>(a, 2);
    if (low > b) return {};
    const auto high = static_cast<std::uint64_t>(b);
    const std::size_t chunks =
        static_cast<std::size_t>(high / kChunkNumbers - static_cast<std::uint64_t>(low) / kChunkNumbers + 1);
    ChunkWriters writers(high, workersFor(chunks, options));
    const ListPlan plan = planList(writers.sieve(0), static_cast<std::uint64_t>(low), high);

    PrimeList list;
    list.count = static_cast<std::int32_t>(plan.primes);  // at most 105,097,565 primes below 2^31
    if (plan.bytes == 0) return list;
    if (plan.bytes > options.maxTextBytes) throw std::bad_alloc();
    reuse.resizeForOverwrite(plan.bytes);
    list.bytes = std::move(reuse);
    writers.write(list.bytes.data(), plan.chunks);
    return list;
}

}  // namespace karvelo::primes::engine
