#pragma once
// The gate of the program's large blocks of memory: the pages of the list text (PageBuffer), a
// part of it copied, and the text handed to a program that pastes it. Each claims its size here
// before it takes the memory, so that running out of memory can be made to happen on purpose, in
// the very allocation where it would happen, without using up the machine's. Plain C++ without Qt.

#include <cstddef>

namespace karvelo::rt {

// Throws std::bad_alloc, as memory that has run out does, when a block of `bytes` may not be had:
// only while an AllocationLimit says so.
void claimMemory(std::size_t bytes);

// A failure on purpose, for tests: while one lives, every claim of more than `bytes` fails, in
// the whole program. Its end puts back the limit that was there before it, so that a test that
// fails half way leaves no limit behind.
class AllocationLimit {
public:
    explicit AllocationLimit(std::size_t bytes);
    ~AllocationLimit();
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;

private:
    std::size_t previous_;
};

}  // namespace karvelo::rt
