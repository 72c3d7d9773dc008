#include "runtime/pagebuffer.hpp"

#include <cassert>
#include <cstdint>
#include <limits>
#include <new>
#include <utility>

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "runtime/memory.hpp"

namespace karvelo::rt {
namespace {

// The buffer's memory is address space reserved once, of which a prefix is committed: backed by
// memory the system has promised, as a plain allocation is. Giving pages back keeps their
// addresses reserved, so that the buffer can take them again in place.

#if defined(_WIN32)

std::size_t pageSize()
{
    static const std::size_t size = [] {
        SYSTEM_INFO info;
        GetSystemInfo(&info);
        return static_cast<std::size_t>(info.dwPageSize);
    }();
    return size;
}

char* reserve(std::size_t bytes)
{
    void* start = VirtualAlloc(nullptr, bytes, MEM_RESERVE, PAGE_NOACCESS);
    if (start == nullptr) throw std::bad_alloc();
    return static_cast<char*>(start);
}

void commit(char* start, std::size_t bytes)
{
    if (VirtualAlloc(start, bytes, MEM_COMMIT, PAGE_READWRITE) == nullptr) throw std::bad_alloc();
}

void decommit(char* start, std::size_t bytes)
{
    VirtualFree(start, bytes, MEM_DECOMMIT);
}

void unreserve(char* start, std::size_t /*bytes*/)
{
    VirtualFree(start, 0, MEM_RELEASE);
}

#else

std::size_t pageSize()
{
    static const std::size_t size = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return size;
}

// A buffer of a few huge pages or more starts on a huge page, so that every whole 2 MiB of it
// can be one (Linux's transparent huge pages): a fresh buffer of hundreds of megabytes then
// costs hundreds of page faults rather than a hundred thousand.
constexpr std::size_t kHugePage = std::size_t{1} << 21;

// Address space without access, which the system does not count as memory promised.
char* reserve(std::size_t bytes)
{
    const std::size_t alignment = bytes >= kHugePage ? kHugePage : pageSize();
    if (bytes > std::numeric_limits<std::size_t>::max() - alignment) throw std::bad_alloc();
    const std::size_t span = bytes + alignment - pageSize();
    void* mapped = mmap(nullptr, span, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    const auto first = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t start = (first + alignment - 1) / alignment * alignment;
    if (start > first) munmap(mapped, start - first);
    if (first + span > start + bytes) munmap(reinterpret_cast<void*>(start + bytes), first + span - (start + bytes));
    return reinterpret_cast<char*>(start);
}

// Made writable, the pages are counted as promised; a promise the system cannot keep is ENOMEM.
void commit(char* start, std::size_t bytes)
{
    if (mprotect(start, bytes, PROT_READ | PROT_WRITE) != 0) throw std::bad_alloc();
#if defined(MADV_HUGEPAGE)
    if (bytes >= kHugePage) madvise(start, bytes, MADV_HUGEPAGE);  // a hint: refused, nothing changes
#endif
}

// A fresh mapping without access in their place frees the pages and their promise at once.
void decommit(char* start, std::size_t bytes)
{
    mmap(start, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
}

void unreserve(char* start, std::size_t bytes)
{
    munmap(start, bytes);
}

#endif

// Fresh pages for the buffer: claimed from the program's gate first (claimMemory), then promised
// by the system.
void commitClaimed(char* start, std::size_t bytes)
{
    claimMemory(bytes);
    commit(start, bytes);
}

// `size` rounded up to whole pages.
std::size_t pagesFor(std::size_t size)
{
    const std::size_t page = pageSize();
    if (size > std::numeric_limits<std::size_t>::max() - (page - 1)) throw std::bad_alloc();
    return (size + page - 1) / page * page;
}

}  // namespace

PageBuffer::PageBuffer(std::size_t size)
{
    allocate(size);
}

PageBuffer::~PageBuffer()
{
    release();
}

PageBuffer::PageBuffer(PageBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      committed_(std::exchange(other.committed_, 0)),
      reserved_(std::exchange(other.reserved_, 0))
{
}

PageBuffer& PageBuffer::operator=(PageBuffer&& other) noexcept
{
    if (this != &other) {
        release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        committed_ = std::exchange(other.committed_, 0);
        reserved_ = std::exchange(other.reserved_, 0);
    }
    return *this;
}

void PageBuffer::resizeForOverwrite(std::size_t size)
{
    const std::size_t bytes = size == 0 ? 0 : pagesFor(size);
    if (bytes == 0 || bytes > reserved_) {
        release();
        allocate(size);
        return;
    }
    if (bytes < committed_) {
        decommit(data_ + bytes, committed_ - bytes);
    } else if (bytes > committed_) {
        try {
            commitClaimed(data_ + committed_, bytes - committed_);
        } catch (const std::bad_alloc&) {
            release();
            throw;
        }
    }
    committed_ = bytes;
    size_ = size;
}

void PageBuffer::allocate(std::size_t size)
{
    assert(data_ == nullptr);  // the old memory goes back before the new is taken
    if (size == 0) return;
    const std::size_t bytes = pagesFor(size);
    char* const start = reserve(bytes);
    try {
        commitClaimed(start, bytes);
    } catch (const std::bad_alloc&) {
        unreserve(start, bytes);
        throw;
    }
    data_ = start;
    size_ = size;
    committed_ = reserved_ = bytes;
}

void PageBuffer::release() noexcept
{
    if (data_ != nullptr) unreserve(data_, reserved_);
    data_ = nullptr;
    size_ = committed_ = reserved_ = 0;
}

}  // namespace karvelo::rt
