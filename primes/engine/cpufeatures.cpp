#include "cpufeatures.hpp"

#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
#include <cpuid.h>
#define KARVELO_CPUID_GNU 1
#elif defined(_MSC_VER) && (defined(_M_X64) || defined(_M_IX86))
#include <immintrin.h>
#include <intrin.h>
#define KARVELO_CPUID_MSVC 1
#endif

namespace karvelo::primes::engine::cpu {

namespace {

// The registers EAX, EBX, ECX, EDX of CPUID leaf `leaf`, subleaf 0; zeros where there is none.
struct Leaf {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
};

Leaf cpuid([[maybe_unused]] unsigned leaf)
{
    Leaf registers;
#if defined(KARVELO_CPUID_GNU)
    if (static_cast<unsigned>(__get_cpuid_max(0, nullptr)) >= leaf)
        __cpuid_count(leaf, 0, registers.eax, registers.ebx, registers.ecx, registers.edx);
#elif defined(KARVELO_CPUID_MSVC)
    int info[4] = {};
    __cpuid(info, 0);
    if (static_cast<unsigned>(info[0]) >= leaf) {
        __cpuidex(info, static_cast<int>(leaf), 0);
        registers = {static_cast<unsigned>(info[0]), static_cast<unsigned>(info[1]), static_cast<unsigned>(info[2]),
                     static_cast<unsigned>(info[3])};
    }
#endif
    return registers;
}

// The operating system's XCR0: which register states it saves on a switch of threads.
unsigned long long enabledStates()
{
#if defined(KARVELO_CPUID_GNU)
    unsigned low = 0, high = 0;
    __asm__("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
    return (static_cast<unsigned long long>(high) << 32) | low;
#elif defined(KARVELO_CPUID_MSVC)
    return _xgetbv(0);
#else
    return 0;
#endif
}

bool detectAvx2()
{
    const Leaf one = cpuid(1);
    const bool osSaves = (one.ecx & (1u << 27)) != 0 && (one.ecx & (1u << 28)) != 0;  // OSXSAVE, AVX
    if (!osSaves || (enabledStates() & 6) != 6) return false;                         // XMM and YMM states
    return (cpuid(7).ebx & (1u << 5)) != 0;                                           // AVX2
}

}  // namespace

bool hasPopcnt()
{
    static const bool has = (cpuid(1).ecx & (1u << 23)) != 0;
    return has;
}

bool hasAvx2()
{
    static const bool has = detectAvx2();
    return has;
}

}  // namespace karvelo::primes::engine::cpu
