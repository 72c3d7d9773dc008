// The chunk runner under the listing: every chunk done once, by any number of workers, and a
// failure in any worker brought back to the caller instead of ending the program.

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <stdexcept>
#include <vector>

#include "parallelchunks.hpp"

namespace karvelo::primes::engine::detail {
namespace {

TEST(ForEachChunk, DoesEveryChunkExactlyOnceWhateverTheWorkers)
{
    for (const unsigned workers : {1u, 2u, 5u}) {
        SCOPED_TRACE(workers);
        std::vector<std::atomic<int>> done(1000);
        std::vector<std::atomic<int>> byWorker(workers);
        forEachChunk(done.size(), workers, [&](unsigned worker, std::size_t chunk) {
            ++done[chunk];
            ++byWorker.at(worker);
        });
        for (std::size_t chunk = 0; chunk < done.size(); ++chunk) ASSERT_EQ(done[chunk], 1) << chunk;
        int total = 0;
        for (const auto& count : byWorker) total += count;
        EXPECT_EQ(total, 1000);
    }
}

TEST(ForEachChunk, NoChunksCallsNothing)
{
    forEachChunk(0, 2, [](unsigned, std::size_t) { ADD_FAILURE() << "called"; });
}

// Memory running out inside a helper thread must reach the listing command as std::bad_alloc.
TEST(ForEachChunk, RethrowsTheFirstFailureOfAnyWorker)
{
    for (const unsigned workers : {1u, 2u}) {
        SCOPED_TRACE(workers);
        std::atomic<int> started{0};
        EXPECT_THROW(forEachChunk(64, workers,
                                  [&](unsigned, std::size_t chunk) {
                                      ++started;
                                      if (chunk == 5) throw std::bad_alloc();
                                  }),
                     std::bad_alloc);
        if (workers == 1) {
            EXPECT_EQ(started.load(), 6);  // the failure stopped the handing out of chunks
        }
    }
}

}  // namespace
}  // namespace karvelo::primes::engine::detail
