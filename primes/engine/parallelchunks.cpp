/*
 * Hands out chunk indices from one shared counter to the calling thread, as worker 0, and to up to
 * workers - 1 helpers. Whoever is free takes the next index, so uneven chunks balance out. The
 * first exception caught is rethrown to the caller once the helpers have joined.
 */
#include "parallelchunks.hpp"

#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace karvelo::primes::engine::detail {

void forEachChunk(std::size_t count, unsigned workers,
                  const std::function<void(unsigned worker, std::size_t chunk)>& work)
{
    std::atomic<std::size_t> nextChunk{0};
    std::atomic<bool> failed{false};
    std::mutex errorMutex;
    std::exception_ptr error;

    const auto run = [&](unsigned worker) {
        try {
            while (!failed.load(std::memory_order_relaxed)) {
                const std::size_t chunk = nextChunk.fetch_add(1, std::memory_order_relaxed);
                if (chunk >= count) break;
                work(worker, chunk);
            }
        } catch (...) {
            const std::lock_guard lock(errorMutex);
            if (!error) error = std::current_exception();
            // The other workers finish the chunk they hold and take no more, so later chunks may
            // never run.
            failed.store(true, std::memory_order_relaxed);
        }
    };

    {
        // Joining here lets error be read below without the lock, and keeps the locals that run
        // captures by reference alive.
        std::vector<std::jthread> helpers;  // joined when this block ends
        try {
            helpers.reserve(workers > 1 ? workers - 1 : 0);
            for (unsigned worker = 1; worker < workers; ++worker) helpers.emplace_back(run, worker);
        } catch (...) {
            // No thread, or no memory for one: the threads already running and this one
            // share all chunks.
        }
        run(0);
    }
    if (error) std::rethrow_exception(error);
}

}  // namespace karvelo::primes::engine::detail
