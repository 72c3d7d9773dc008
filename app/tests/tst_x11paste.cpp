// Another program pastes the list through the X clipboard (xclip, on a virtual X display): when
// the bytes it asks for cannot get memory, it gets none, and the program says "内存不足，无法复制。"
// once, however often it is asked; the list stays, and once memory is there the paste is whole.
// Run by ctest on the xcb platform only.

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include "listview/listview.hpp"
#include "runtime/memory.hpp"
#include "support/guitest.hpp"

using namespace karvelo;
using namespace karvelo::app;
using namespace karvelo::app::test;
using karvelo::listview::ListView;
using karvelo::primes::PrimeListPage;

namespace {

// What `xclip -o` prints of the clipboard, while this program's events go on: it owns the
// clipboard and answers xclip's request itself.
QByteArray pastedByXclip()
{
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"),
                {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o")});
    if (!xclip.waitForStarted()) return QByteArrayLiteral("xclip did not start");
    QByteArray out;
    for (int waited = 0; xclip.state() != QProcess::NotRunning && waited < 30000; waited += 20) {
        QTest::qWait(20);
        out += xclip.readAllStandardOutput();
    }
    if (xclip.state() != QProcess::NotRunning) {
        xclip.kill();
        xclip.waitForFinished();
        return QByteArrayLiteral("xclip got no answer within 30 s");
    }
    return out + xclip.readAllStandardOutput();
}

}  // namespace

class X11PasteTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void aPasteThatCannotGetMemoryIsToldOnce();
    void cleanup() { QGuiApplication::clipboard()->setText(QStringLiteral("clipboard of the next test")); }
};

void X11PasteTest::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs the X clipboard (the xcb platform)");
}

void X11PasteTest::aPasteThatCannotGetMemoryIsToldOnce()
{
    auto window = showWindow();
    control<QLineEdit>(*window, PrimeListPage::输入(1)).setText(QStringLiteral("100000"));
    QTest::mouseClick(&control<QPushButton>(*window, PrimeListPage::开始), Qt::LeftButton);
    auto& list = control<ListView>(*window, PrimeListPage::RichTextBox1);
    const QByteArray listed(list.text().data(), qsizetype(list.text().size()));
    QCOMPARE(listed.size(), qsizetype(56126));  // the 9592 primes of [0, 100000]
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&list, Qt::Key_C, Qt::ControlModifier);

    std::vector<SeenBox> seen;
    {
        const rt::AllocationLimit refused(std::size_t(listed.size()) - 1);
        seen = runDismissingBoxes([&] {
            QCOMPARE(pastedByXclip(), QByteArray());
            QTest::qWait(100);
            QCOMPARE(pastedByXclip(), QByteArray());
            QTest::qWait(100);
        });
    }
    QCOMPARE(seen.size(), std::size_t(1));
    QCOMPARE(seen[0].text, QStringLiteral("内存不足，无法复制。"));
    QCOMPARE(seen[0].title, QStringLiteral("Karvelo"));
    QCOMPARE(seen[0].icon, QMessageBox::Critical);
    QVERIFY(window->isVisible());
    QCOMPARE(QByteArray(list.text().data(), qsizetype(list.text().size())), listed);

    seen = runDismissingBoxes([&] { QCOMPARE(pastedByXclip(), listed); });
    QVERIFY(seen.empty());
}

QTEST_MAIN(X11PasteTest)
#include "tst_x11paste.moc"
