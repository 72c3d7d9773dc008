// Screen readers: every control of every page is reachable in the window's accessibility tree,
// with a name and the role of its kind; a text box also exposes its text.

#include <set>

#include <QAccessible>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include "app/tabcontrol.hpp"
#include "dates/datepage.hpp"
#include "idcheck/idcheckpage.hpp"
#include "primes/factorpage.hpp"
#include "primes/primelistpage.hpp"
#include "support/guitest.hpp"

using namespace karvelo;
using namespace karvelo::test;

namespace {

void walk(QAccessibleInterface* node, std::set<QObject*>& reached)
{
    reached.insert(node->object());
    for (int i = 0; i < node->childCount(); ++i) {
        if (QAccessibleInterface* child = node->child(i)) walk(child, reached);
    }
}

QList<QAccessible::Role> rolesOf(ControlKind kind)
{
    switch (kind) {
        case ControlKind::Label: return {QAccessible::StaticText};
        case ControlKind::TextBox:
        case ControlKind::RichTextBox: return {QAccessible::EditableText};
        case ControlKind::CommandButton: return {QAccessible::Button};
        case ControlKind::PictureBox: return {QAccessible::Graphic, QAccessible::StaticText};
        case ControlKind::MonthView: return {QAccessible::Table, QAccessible::Client, QAccessible::Pane};
    }
    return {};
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void everyControlHasANameAndARole_data();
    void everyControlHasANameAndARole();
    void tabsAreNamedByTheirCaptions();
};

void AccessibilityTest::everyControlHasANameAndARole_data()
{
    QTest::addColumn<int>("page");
    QTest::newRow("求质数") << 0;
    QTest::newRow("因式分解") << 1;
    QTest::newRow("身份证校验码") << 2;
    QTest::newRow("日期计算") << 3;
}

void AccessibilityTest::everyControlHasANameAndARole()
{
    QFETCH(int, page);
    auto window = showWindow();
    clickTab(*window, page);
    std::set<QObject*> reached;
    walk(QAccessible::queryAccessibleInterface(window.get()), reached);

    const std::span<const ControlRecord> pages[] = {PrimeListPage::controls(), FactorPage::controls(),
                                                    IdCheckPage::controls(), DatePage::controls()};
    for (const ControlRecord& record : pages[page]) {
        const QString name = controlObjectName(record.id);
        auto* widget = window->findChild<QWidget*>(name);
        QVERIFY2(widget != nullptr, qPrintable(name));
        QVERIFY2(reached.count(widget) == 1, qPrintable(name + " is not in the tree"));
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
        QVERIFY2(!node->text(QAccessible::Name).isEmpty(), qPrintable(name + " has no name"));
        QVERIFY2(rolesOf(record.kind).contains(node->role()),
                 qPrintable(name + " has the role " + QString::number(node->role())));
        if (auto* box = qobject_cast<QLineEdit*>(widget)) {
            QCOMPARE(node->text(QAccessible::Value), box->text());
        }
    }
}

void AccessibilityTest::tabsAreNamedByTheirCaptions()
{
    auto window = showWindow();
    QTabBar* bar = window->tabControl().tabBar();
    QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(bar);
    QCOMPARE(tabs->role(), QAccessible::PageTabList);
    QStringList names;
    for (int i = 0; i < tabs->childCount(); ++i) {
        if (tabs->child(i)->role() == QAccessible::PageTab) names << tabs->child(i)->text(QAccessible::Name);
    }
    QCOMPARE(names, (QStringList{"求质数", controlObjectName(FactorPage::因式分解), "身份证校验码", "日期计算"}));
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
