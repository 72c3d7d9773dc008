// The leak canary of the sanitizer build: a leak of Karvelo's own code that LeakSanitizer must
// report. The block is allocated from inside Qt's event loop, by a timer, so its allocation stack
// passes through QtCore's event dispatch as the stack of nearly every allocation of the window
// does. A leak suppression (scripts/lsan.supp) that matches a frame on that path hides this leak
// too, and the test that runs this program then fails: it passes only when the report names
// karvelo::test::leakForTheCanary.

#include <QCoreApplication>
#include <QTimer>
#include <cstddef>
#include <cstring>

namespace karvelo::test {

constexpr std::size_t canaryBytes = 4099;  // an odd size, easy to pick out of a report

// Allocates a block, writes to it and drops the only pointer to it. The function keeps a frame of
// its own (noinline), and the empty asm statement makes the block escape for the compiler, which
// could otherwise remove an allocation nobody reads.
[[gnu::noinline]] void leakForTheCanary()
{
    auto* block = new char[canaryBytes];
    std::memset(block, 0x5a, canaryBytes);
    asm volatile("" : : "r"(block) : "memory");
}

}  // namespace karvelo::test

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTimer::singleShot(0, &app, [] {
        karvelo::test::leakForTheCanary();
        QCoreApplication::quit();
    });
    return app.exec();
}
