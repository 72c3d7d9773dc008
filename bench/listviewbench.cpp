// RichTextBox1 with the longest list: [0, 999999999] listed by the listing command on the real
// window, offscreen, then shown, scrolled, selected and copied; timed against primesieve printing
// the same primes in the same run. Usage: listview_bench [primesieve executable]
//   listview_bench --list-twice   in a process of its own: list, copy a few characters, list again,
//                                 and report the peak memory of the whole (a copied part must not
//                                 keep the first list alive)

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>

#include "app/mainwindow.hpp"
#include "listview/listview.hpp"
#include "primes/primelistpage.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// In units of 10^6 bytes, about 501.96, the same unit peakMegabytes returns, so the two can be
// divided.
constexpr double kListMegabytes = 501'959'790 / 1e6;  // the list of [0, 999999999]
constexpr int kRuns = 5;

// Takes its own copy to sort, so the caller's samples stay in run order; main later reads
// commandRuns.front() as the first run. An even count gives the mean of the two middle values, and
// the five runs here give values[2]. At least one value is required.
double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double secondsOf(const std::function<void()>& work)
{
    // A steady clock is not moved by changes to the system time, so a difference cannot come out
    // negative.
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The peak is the highest resident size since the process began and does not fall when memory is
// freed. What is measured must therefore be read before later work raises it, and a separate
// scenario needs its own process. For example, 600000 KiB gives 614.4 MB.
double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) * 1024 / 1e6;  // ru_maxrss is in KiB
}

double primesieveSeconds(const std::string& primesieve)
{
    const std::string command = primesieve + " 0 999999999 --print > /dev/null";
    int status = 0;
    // The time includes starting the shell that std::system uses as well as primesieve itself.
    const double seconds = secondsOf([&] { status = std::system(command.c_str()); });
    // A failed run would give a short, meaningless time, so the whole benchmark ends instead of
    // reporting a ratio to it.
    if (status != 0) {
        std::fprintf(stderr, "'%s' failed (%d)\n", command.c_str(), status);
        std::exit(1);
    }
    return seconds;
}

void report(const char* what, double milliseconds, const char* target)
{
    std::printf("%-44s %10.2f ms   %s\n", what, milliseconds, target);
}

// The worst of jumps to positions spread over the whole list, each painted.
double worstJumpMilliseconds(karvelo::listview::ListView& view, int jumps)
{
    // The fixed seed repeats the same jumps from run to run, which keeps the worst case
    // comparable.
    std::mt19937 random(20080503);
    std::uniform_int_distribution<int> row(0, view.verticalScrollBar()->maximum());
    double worst = 0;
    for (int i = 0; i < jumps; ++i) {
        const int target = row(random);
        // repaint paints before it returns, whereas update would leave the painting to the event
        // loop and outside the clock.
        worst = std::max(worst, secondsOf([&] {
                             view.verticalScrollBar()->setValue(target);
                             view.repaint();
                         }));
    }
    return worst * 1e3;
}

void showWindowWithTheLongestRange(karvelo::app::MainWindow& window)
{
    window.showCentred();
    // Painting needs a window that is really exposed; without this wait the repaint times could
    // measure nothing.
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "the window was never exposed\n");
        std::exit(1);
    }
    // The bounds go into the page's input boxes, as a person would type them, so they must be set
    // before listCommand is run.
    karvelo::app::control<QLineEdit>(window, karvelo::primes::PrimeListPage::输入(0)).setText(QStringLiteral("0"));
    karvelo::app::control<QLineEdit>(window, karvelo::primes::PrimeListPage::输入(1))
        .setText(QStringLiteral("999999999"));
}

// List, select a few characters with the mouse as a person would and copy them, list again.
int listTwice()
{
    karvelo::app::MainWindow window;
    showWindowWithTheLongestRange(window);
    auto& view =
        karvelo::app::control<karvelo::listview::ListView>(window, karvelo::primes::PrimeListPage::RichTextBox1);
    window.primeListPage().listCommand();
    view.repaint();
    // In the list "2 3 5 7 11 13 17 19 23", counting from 0, character 20 is the first digit of
    // 23. The click goes to the viewport, the widget that receives the mouse in a scroll area.
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, view.characterRect(20).center().toPoint());
    QTest::keySequence(&view, QKeySequence::Copy);
    const QString copied = QGuiApplication::clipboard()->text();
    // The clipboard still holds the copied characters while this second listing runs, which is the
    // condition being tested.
    window.primeListPage().listCommand();
    view.repaint();
    // Read after both listings. Two whole lists alive at once would need about 1004 MB, a ratio of
    // 2.00, well above the target of 1.3.
    const double peak = peakMegabytes();
    std::printf("%-44s %10.0f MB   %.2f x the list's %.0f MB (target <= 1.3); copied \"%s\"\n",
                "list, copy a few characters, list again", peak, peak / kListMegabytes, kListMegabytes,
                qPrintable(copied));
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    // Must come before QApplication is constructed, because the platform is chosen there. A
    // platform set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    // Handled before any other window or listing exists, so the peak it reports belongs to this
    // scenario alone. QApplication has already taken its own options out of argv.
    if (argc > 1 && std::string(argv[1]) == "--list-twice") {
        return listTwice();
    }
    const std::string primesieve = argc > 1 ? argv[1] : "/usr/bin/primesieve";

    karvelo::app::MainWindow window;
    showWindowWithTheLongestRange(window);
    auto& view =
        karvelo::app::control<karvelo::listview::ListView>(window, karvelo::primes::PrimeListPage::RichTextBox1);
    auto& status = karvelo::app::control<QLabel>(window, karvelo::primes::PrimeListPage::Label2);
    // Read before the first listing, this shows how much of the later peak the program and its
    // window account for.
    const double startMegabytes = peakMegabytes();

    // The command, until the list and its caption are painted, run kRuns times in turn with
    // primesieve printing the same primes; each listing replaces the last.
    std::vector<double> sieveRuns, shownRuns, commandRuns, firstPaints;
    for (int run = 0; run < kRuns; ++run) {
        sieveRuns.push_back(primesieveSeconds(primesieve));
        // The command and the two paints are timed apart so that each can be reported, then added
        // for the run's total. The median of the totals need not equal the sum of the separate
        // medians.
        const double command = secondsOf([&] { window.primeListPage().listCommand(); });
        const double firstPaint = secondsOf([&] { view.repaint(); });
        const double caption = secondsOf([&] { status.repaint(); });
        commandRuns.push_back(command);
        firstPaints.push_back(firstPaint);
        shownRuns.push_back(command + firstPaint + caption);
    }
    const double sieve = medianOf(sieveRuns);
    const double shown = medianOf(shownRuns);
    const double command = medianOf(commandRuns);
    const double firstPaint = medianOf(firstPaints);
    // Taken before the selection and the paste, so their memory is not counted. primesieve runs in
    // child processes, which RUSAGE_SELF leaves out.
    const double peak = peakMegabytes();

    view.setFocus();
    const double toEnd = secondsOf([&] {
        QTest::keySequence(&view, QKeySequence::MoveToEndOfDocument);
        view.repaint();
    });
    // Back to the start, outside the clock, because Page Down at the end of the list would have
    // nowhere to scroll.
    QTest::keySequence(&view, QKeySequence::MoveToStartOfDocument);
    const double pageDown = secondsOf([&] {
        QTest::keyClick(&view, Qt::Key_PageDown);
        view.repaint();
    });
    const double jump = worstJumpMilliseconds(view, 50);
    const double selectAndCopy = secondsOf([&] {
        QTest::keySequence(&view, QKeySequence::SelectAll);
        QTest::keySequence(&view, QKeySequence::Copy);
        view.repaint();
    });
    // Reading the clipboard is timed apart from the copy, so any work put off until a paste shows
    // here. The size is kept to be printed beside the time.
    qsizetype pasted = 0;
    const double paste = secondsOf(
        [&] { pasted = QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("text/plain")).size(); });

    // The targets below are only printed beside the figures; nothing compares them, and the exit
    // status is 0 even when one is missed.
    std::printf("list of [0, 999999999]: %zu bytes, %lld rows; Label2: %s\n", view.text().size(),
                static_cast<long long>(view.rowCount()), qPrintable(status.text()));
    std::printf("medians of %d runs, each listing in turn with primesieve\n", kRuns);
    std::printf("%-44s %10.3f s\n", "primesieve 0 999999999 --print > /dev/null", sieve);
    std::printf("%-44s %10.3f s    %.2f x primesieve (target <= 0.25)\n", "command to list painted", shown,
                shown / sieve);
    // Each listing after the first writes into the pages of the list before.
    std::printf("%-44s %10.3f s    (the first of the process, in fresh pages, %.3f s; the slowest %.3f s)\n",
                "  of which the listing command", command, commandRuns.front(),
                *std::max_element(commandRuns.begin(), commandRuns.end()));
    std::printf("%-44s %10.0f MB   %.2f x the list's %.0f MB (target <= 1.3); %.0f MB before the command\n",
                "peak memory (ru_maxrss)", peak, peak / kListMegabytes, kListMegabytes, startMegabytes);
    // report expects milliseconds, so times in seconds are multiplied by 1e3; jump was already
    // converted by worstJumpMilliseconds.
    report("first paint of the list", firstPaint * 1e3, "(target < 16 ms)");
    report("scroll to the end (Ctrl+End, painted)", toEnd * 1e3, "(target < 16 ms)");
    report("Page Down (painted)", pageDown * 1e3, "(target < 16 ms)");
    report("jump to a position (worst of 50, painted)", jump, "(target < 16 ms)");
    report("select all + copy (Ctrl+A, Ctrl+C, painted)", selectAndCopy * 1e3, "(target < 100 ms)");
    std::printf("%-44s %10.2f ms   (%lld bytes, when a program pastes)\n", "the copy read back as bytes", paste * 1e3,
                static_cast<long long>(pasted));
    return 0;
}
