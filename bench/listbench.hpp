#pragma once
// The list text of ranges: the engine against primesieve's print and the plain loop.

namespace karvelo::bench {

struct ListBenchOptions {
    bool plainLoop = true;         // whether to run the plain loop of 是否质数 at all
    double plainLoopSeconds = 60;  // the plain loop is stopped, and reported unfinished, after this
};

void benchLists(const ListBenchOptions& options);

}  // namespace karvelo::bench
