// A copy outlives the program, on Windows: the list view promises its copies to the clipboard and
// renders them only when a program pastes, so when the program ends it must hand over what it
// only promised. Here a program copies (a selected part, or the whole list), Esc ends it, and then
// a second Windows program (paste.exe) reads the clipboard; the bytes it finds are compared with
// the list. The copying program is this executable started again with --copy-and-quit: it starts
// as Pellumor does (the same Application and MainWindow, the window on the stack of main, on the
// windows platform) and is driven by key events on its real window.
//   clipboardatexit_tests                              the tests
//   clipboardatexit_tests --copy-and-quit part|whole   the copying program

#include <windows.h>

#include <cstdio>
#include <string>
#include <string_view>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/mainwindow.hpp"
#include "app/startup.hpp"
#include "listview/listview.hpp"
#include "primes/engine/listing.hpp"
#include "primes/primelistpage.hpp"

using namespace karvelo;
using karvelo::app::MainWindow;
using karvelo::listview::ListView;
using karvelo::primes::PrimeListPage;

namespace {

constexpr char kCopyAndQuit[] = "--copy-and-quit";
constexpr int kUpperEnd = 100000;  // the list of [0, 100000]: 9592 primes, 56,126 bytes

// ---- The copying program ---------------------------------------------------------------------

// Lists [0, kUpperEnd] from the keyboard, selects the whole list or a part of it, copies it with
// Ctrl+C and says what it selected ("selected BEGIN END" in bytes of the list); then Esc.
void copyThenEscape(MainWindow& window, std::string_view kind)
{
    auto& high = app::control<QLineEdit>(window, PrimeListPage::输入(1));
    high.setFocus();
    high.selectAll();
    QTest::keyClicks(&high, QString::number(kUpperEnd));
    QTest::keyClick(&high, Qt::Key_Return);
    auto& list = app::control<ListView>(window, PrimeListPage::RichTextBox1);
    list.setFocus();
    if (kind == "whole") {
        QTest::keyClick(&list, Qt::Key_A, Qt::ControlModifier);
    } else {
        // From the second character, a page down: a part in a buffer of its own.
        QTest::keyClick(&list, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(&list, Qt::Key_Right);
        QTest::keyClick(&list, Qt::Key_PageDown, Qt::ShiftModifier);
    }
    QTest::keyClick(&list, Qt::Key_C, Qt::ControlModifier);
    const auto [begin, end] = list.selection();
    std::printf("selected %zu %zu\n", begin, end);
    std::fflush(stdout);
    QTest::keyClick(&list, Qt::Key_Escape);
}

// As main() of Pellumor, with the keys pressed once the window is up.
int copyAndQuit(char* argv[])
{
    const std::string kind = argv[2];
    app::Application application(1, argv);
    MainWindow window;
    window.showCentred();
    QTimer::singleShot(0, &window, [&] { copyThenEscape(window, kind); });
    return application.exec();
}

// ---- The tests -------------------------------------------------------------------------------

// The clipboard's text, put there by this program and rendered at once.
void setClipboardText(const std::wstring& text)
{
    if (!OpenClipboard(nullptr)) return;
    EmptyClipboard();
    if (HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t))) {
        auto* out = static_cast<wchar_t*>(GlobalLock(block));
        std::copy(text.c_str(), text.c_str() + text.size() + 1, out);
        GlobalUnlock(block);
        if (SetClipboardData(CF_UNICODETEXT, block) == nullptr) GlobalFree(block);
    }
    CloseClipboard();
}

std::wstring clipboardText()
{
    std::wstring text;
    if (!OpenClipboard(nullptr)) return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* units = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = units;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

// UTF-16, little-endian: the bytes of ASCII text as the clipboard holds it.
QByteArray utf16Of(std::string_view ascii)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(ascii.size() * 2));
    for (const char c : ascii) bytes.append(c).append('\0');
    return bytes;
}

}  // namespace

class ClipboardAtExitTest : public QObject {
    Q_OBJECT
private slots:
    void init() { saved_ = clipboardText(); }
    void cleanup() { setClipboardText(saved_); }
    void aCopyIsPastedAfterTheProgramEnded_data();
    void aCopyIsPastedAfterTheProgramEnded();

private:
    std::wstring saved_;
};

void ClipboardAtExitTest::aCopyIsPastedAfterTheProgramEnded_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a selected part") << QStringLiteral("part");
    QTest::newRow("the whole list") << QStringLiteral("whole");
}

void ClipboardAtExitTest::aCopyIsPastedAfterTheProgramEnded()
{
    QFETCH(QString, kind);
    setClipboardText(L"copied before");

    QProcess copying;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("windows"));
    copying.setProcessEnvironment(environment);
    copying.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kCopyAndQuit), kind});
    QVERIFY2(copying.waitForStarted(), qPrintable(copying.errorString()));
    // Exiting never hangs: the program has ended well within this, rendering at exit and all.
    QVERIFY2(copying.waitForFinished(120000), "the copying program did not end within 2 minutes of its start");
    QCOMPARE(copying.exitStatus(), QProcess::NormalExit);
    QCOMPARE(copying.exitCode(), 0);
    const QStringList said = QString::fromLatin1(copying.readAllStandardOutput()).split(QLatin1Char(' '));
    QCOMPARE(said.size(), 3);
    QCOMPARE(said[0], QStringLiteral("selected"));
    const auto begin = std::size_t(said[1].toULongLong());
    const auto end = std::size_t(said[2].trimmed().toULongLong());
    const primes::engine::PrimeList list = primes::engine::listPrimes(0, kUpperEnd);
    QVERIFY(begin < end && end <= list.text().size());
    if (kind == QStringLiteral("whole")) QCOMPARE(end - begin, list.text().size());

    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString pasted = QDir::toNativeSeparators(folder.filePath(QStringLiteral("pasted.txt")));
    QProcess paste;
    paste.start(QCoreApplication::applicationDirPath() + QStringLiteral("/paste.exe"), {pasted});
    QVERIFY2(paste.waitForFinished(60000), qPrintable(paste.errorString()));
    QCOMPARE(paste.exitCode(), 0);
    QFile file(folder.filePath(QStringLiteral("pasted.txt")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), utf16Of(list.text().substr(begin, end - begin)));
}

int main(int argc, char* argv[])
{
    if (argc == 3 && std::string_view(argv[1]) == kCopyAndQuit) return copyAndQuit(argv);
    QApplication application(argc, argv);
    ClipboardAtExitTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_clipboardatexit.moc"
