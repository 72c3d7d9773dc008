// The program's start-up, as main() does it: Qt's own command-line options have no effect, the
// names Qt gives the window are the ones the desktop entry expects, the default locale is Chinese
// (PRC) whatever the environment says, and Qt's own texts on the real widgets read Chinese: the
// message box's button and a text box's context menu.

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include "app/startup.hpp"
#include "support/guitest.hpp"

using namespace karvelo;
using namespace karvelo::app;
using namespace karvelo::app::test;
using karvelo::primes::PrimeListPage;

namespace {

// The texts of a menu's actions without their accelerator marks and shortcuts.
QStringList actionTexts(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* action : menu.actions()) {
        if (!action->isSeparator()) texts << action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
    }
    return texts;
}

// The value of KEY in the [Desktop Entry] group of the desktop entry the package installs.
QString desktopEntryValue(const QString& key)
{
    QFile file(QStringLiteral(KARVELO_DESKTOP_ENTRY));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    const QString prefix = key + QLatin1Char('=');
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(prefix)) return line.mid(prefix.size());
    }
    return {};
}

}  // namespace

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void qtOptionsOnTheCommandLineChangeNothing();
    void theWindowIsNamedAfterItsDesktopEntry();
    void theLocaleIsChineseWhateverTheEnvironment();
    void messageBoxButtonReadsChinese();
    void textBoxContextMenuReadsChinese();
};

void StartupTest::qtOptionsOnTheCommandLineChangeNothing()
{
    // main() was given "-reverse -style windows": a window mirrored right to left, or drawn in the
    // Windows style, would show that Qt read them.
    QVERIFY(QGuiApplication::isLeftToRight());
    QVERIFY2(QApplication::style()->name() != QStringLiteral("windows"), qPrintable(QApplication::style()->name()));
    auto window = showWindow();
    QCOMPARE(window->layoutDirection(), Qt::LeftToRight);
}

void StartupTest::theWindowIsNamedAfterItsDesktopEntry()
{
    // Wayland compositors match the application id, which Qt takes from the desktop file name,
    // with the entry's file name; X11 docks match the window's class, which Qt takes from the
    // application name, with StartupWMClass (desktop_tie checks the real window on X11).
    QCOMPARE(QGuiApplication::desktopFileName() + QStringLiteral(".desktop"),
             QFileInfo(QStringLiteral(KARVELO_DESKTOP_ENTRY)).fileName());
    QCOMPARE(QCoreApplication::applicationName(), desktopEntryValue(QStringLiteral("StartupWMClass")));
    QCOMPARE(desktopEntryValue(QStringLiteral("Exec")), QStringLiteral("Pellumor"));
}

void StartupTest::theLocaleIsChineseWhateverTheEnvironment()
{
    // The test runs with LC_ALL=C.UTF-8 and LANG=en_US.UTF-8.
    QCOMPARE(QLocale().language(), QLocale::Chinese);
    QCOMPARE(QLocale().territory(), QLocale::China);
}

void StartupTest::messageBoxButtonReadsChinese()
{
    auto window = showWindow();
    QString button;
    const auto seen =
        runDismissingBoxes([&] { QTest::mouseClick(&control<QPushButton>(*window, MainWindow::关于), Qt::LeftButton); },
                           [&] {
                               auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                               button = box->button(QMessageBox::Ok)->text();
                           });
    QCOMPARE(seen.size(), std::size_t(1));
    QCOMPARE(button, QStringLiteral("确定"));
}

void StartupTest::textBoxContextMenuReadsChinese()
{
    auto window = showWindow();
    std::unique_ptr<QMenu> menu(control<QLineEdit>(*window, PrimeListPage::输入(0)).createStandardContextMenu());
    const QStringList texts = actionTexts(*menu);
    for (const QString& expected : {QStringLiteral("撤消(U)"), QStringLiteral("剪切(T)"), QStringLiteral("复制(C)"),
                                    QStringLiteral("粘贴(P)"), QStringLiteral("全选")}) {
        QVERIFY2(texts.contains(expected), qPrintable(texts.join(QLatin1Char('|'))));
    }
}

int main(int argc, char* argv[])
{
    // As main() would be started: the program's name and Qt options that must not take effect.
    char name[] = "Pellumor";
    char reverse[] = "-reverse";
    char style[] = "-style";
    char windows[] = "windows";
    char* programArgv[] = {name, reverse, style, windows, nullptr};
    Application application(4, programArgv);
    StartupTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
