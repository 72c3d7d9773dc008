#pragma once
// A byte buffer of whole pages taken from the operating system, for texts of hundreds of
// megabytes. Its size changes in place: what it keeps costs no new pages, and what it gives up
// goes back to the system at once. Fresh pages are claimed from the program's gate of large blocks
// (memory.hpp) before the system is asked for them. Plain C++ without Qt.

#include <cstddef>

namespace karvelo::rt {

class PageBuffer {
public:
    PageBuffer() = default;  // empty: no bytes, no memory
    // `size` bytes, not initialised; memory that runs out is a std::bad_alloc.
    explicit PageBuffer(std::size_t size);
    ~PageBuffer();
    PageBuffer(PageBuffer&& other) noexcept;
    PageBuffer& operator=(PageBuffer&& other) noexcept;
    PageBuffer(const PageBuffer&) = delete;
    PageBuffer& operator=(const PageBuffer&) = delete;

    char* data() { return data_; }
    const char* data() const { return data_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    // Makes the buffer `size` bytes long for the caller to overwrite. Up to the size it was
    // made with, it stays where it is: it keeps the pages of the bytes it keeps, their contents
    // too, gives back those beyond `size` and takes fresh ones only for what it regains. Beyond
    // that size it gives back all its memory before it takes the new, so that it never holds more
    // than the larger of the two sizes; then the contents are lost. Memory that runs out is a
    // std::bad_alloc, which leaves the buffer empty.
    void resizeForOverwrite(std::size_t size);

private:
    void allocate(std::size_t size);
    void release() noexcept;

    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t committed_ = 0;  // bytes of usable pages from data_: size_ rounded up to pages
    std::size_t reserved_ = 0;   // bytes of address space held from data_, >= committed_
};

}  // namespace karvelo::rt
