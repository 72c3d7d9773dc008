#pragma once
// Work split into numbered chunks, done by a few threads at once.

#include <cstddef>
#include <functional>

namespace karvelo::primes::engine::detail {

// Calls work(worker, chunk) once for every chunk of 0 .. count - 1, on up to `workers` threads
// (the calling thread is worker 0). Free threads take the next chunk in ascending order; one
// worker never runs two chunks at once. The first exception thrown by work stops the handing
// out of chunks and is rethrown here once every thread has finished. A thread that cannot be
// started leaves its share to the others.
void forEachChunk(std::size_t count, unsigned workers,
                  const std::function<void(unsigned worker, std::size_t chunk)>& work);

}  // namespace karvelo::primes::engine::detail
