// The program's start-up, as main() does it: Qt's own command-line options have no effect, the
// default locale is Chinese (PRC) whatever the environment says, and Qt's own texts on the real
// widgets read Chinese: the message box's button and a text box's context menu.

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

}  // namespace

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void qtOptionsOnTheCommandLineChangeNothing();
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
