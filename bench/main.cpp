// prime_bench: the prime engine measured against primesieve, GNU factor and the plain loop of
// 是否质数, each figure printed with its ratio to the reference measured in the same run.
//
//   prime_bench                 everything
//   prime_bench --quick         without the plain loops of 是否质数
//   prime_bench --floor [ROUNDS]          only the listing against the machine's floor
//   prime_bench --factor                  only the factorization
//   prime_bench --memory                  only the peak memory of listings
//   prime_bench --list-only A B COUNT BYTES   (used by the peak-memory and floor figures)
//   prime_bench --list-again A B A2 B2        (used by the peak-memory figures)
//   prime_bench --fill-only BYTES             (used by the floor figure)

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "factorbench.hpp"
#include "floorbench.hpp"
#include "listbench.hpp"
#include "memorybench.hpp"

namespace {

// The machine is shared: a load well above the number of cores makes every figure noisy.
std::string loadAverage()
{
    std::ifstream in("/proc/loadavg");
    std::string oneMinute;
    in >> oneMinute;
    return oneMinute.empty() ? "unknown" : oneMinute;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--list-only" && argc == 6) {
        return karvelo::bench::listOnly(std::atoi(argv[2]), std::atoi(argv[3]), std::atol(argv[4]), std::atol(argv[5]));
    }
    if (mode == "--list-again" && argc == 6) {
        return karvelo::bench::listAgain(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                                         std::atoi(argv[5]));
    }
    if (mode == "--fill-only" && argc == 3) return karvelo::bench::fillOnly(std::atol(argv[2]));
    if (mode == "--floor") {
        karvelo::bench::benchFloor(argc > 2 ? std::atoi(argv[2]) : 7);
        return 0;
    }
    if (mode == "--memory") {
        karvelo::bench::benchPeakMemory();
        return 0;
    }
    if (mode == "--factor") {
        karvelo::bench::benchFactorization();
        return 0;
    }
    std::printf("prime_bench on %u hardware threads; load average before the run: %s\n",
                std::thread::hardware_concurrency(), loadAverage().c_str());
    karvelo::bench::ListBenchOptions lists;
    if (mode == "--quick") lists.plainLoop = false;
    karvelo::bench::benchLists(lists);
    karvelo::bench::benchFloor(7);
    karvelo::bench::benchFactorization();
    karvelo::bench::benchPeakMemory();
    return 0;
}
