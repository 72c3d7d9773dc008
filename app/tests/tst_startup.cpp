// The program's start-up, as main() does it: Qt's own command-line options have no effect, the
// names Qt gives the window are the ones the desktop entry expects, the default locale is Chinese
// (PRC) whatever the environment says, and Qt's own texts on the real widgets read Chinese: the
// message box's button, the context menus of every kind of text box the window has, and the
// buttons Qt names for screen readers.

#include <algorithm>

#include <QCalendarWidget>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "app/startup.hpp"
#include "support/guitest.hpp"

using namespace karvelo;
using namespace karvelo::app;
using namespace karvelo::app::test;
using karvelo::dates::DatePage;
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

// Whether a text Qt shows reads Chinese: no Latin letter but an access key in brackets, "复制(C)".
bool readsChinese(const QString& text)
{
    const bool accessKey = text.size() >= 3 && text.endsWith(QLatin1Char(')')) && text[text.size() - 3] == u'(';
    const QString words = accessKey ? text.chopped(3) : text;
    const auto latin = [](QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); };
    return !words.isEmpty() && std::none_of(words.begin(), words.end(), latin);
}

// The menu a right click on widget opens, read while it is open: a menu that the widget runs in an
// event loop of its own (exec) is read from that loop, one that it only shows (popup) afterwards.
QStringList contextMenuTexts(QWidget& widget)
{
    QStringList texts;
    const auto readAndClose = [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            texts = actionTexts(*menu);
            menu->close();
        }
    };
    QTimer::singleShot(0, readAndClose);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), widget.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&widget, &event);
    if (texts.isEmpty()) readAndClose();
    QCoreApplication::processEvents();  // the timer, should the menu have been shown only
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
    void everyContextMenuOfTheWindowReadsChinese();
    void namesForScreenReadersReadChinese();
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

void StartupTest::everyContextMenuOfTheWindowReadsChinese()
{
    auto window = showWindow();
    // A line edit, a read-only plain text box, and the month calendar's year box, the one spin box.
    auto& calendar = control<QCalendarWidget>(*window, DatePage::MonthView1);
    auto* year = calendar.findChild<QSpinBox*>();
    QVERIFY(year != nullptr);
    const std::pair<const char*, QWidget*> boxes[] = {
        {"line edit", &control<QLineEdit>(*window, PrimeListPage::输入(0))},
        {"help text", control<QPlainTextEdit>(*window, PrimeListPage::Text3).viewport()},
        {"calendar year", year},
    };
    for (const auto& [name, box] : boxes) {
        const QStringList texts = contextMenuTexts(*box);
        QVERIFY2(!texts.isEmpty(), name);
        for (const QString& text : texts) {
            QVERIFY2(readsChinese(text), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(name), text)));
        }
    }
}

void StartupTest::namesForScreenReadersReadChinese()
{
    auto window = showWindow();
    // The tab bar's scroll buttons, named though hidden while every tab fits.
    const auto buttons = window->findChild<QTabBar*>()->findChildren<QToolButton*>();
    QVERIFY(!buttons.isEmpty());
    for (const QToolButton* button : buttons) {
        QVERIFY2(readsChinese(button->accessibleName()), qPrintable(button->accessibleName()));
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
