// Screen readers: every control of every page is reachable in the window's accessibility tree,
// with a name and the role of its kind; a text box also exposes its text, read whole and, when
// locked, as read-only; a label that names a box is linked to it; each command's result is
// announced; the month calendar names its columns by weekday and tells the selected date.

#include <set>

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAccessible>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "app/tabcontrol.hpp"
#include "dates/datepage.hpp"
#include "idcheck/idcheckpage.hpp"
#include "primes/factorpage.hpp"
#include "primes/primelistpage.hpp"
#include "support/guitest.hpp"

using namespace karvelo;
using namespace karvelo::app;
using namespace karvelo::app::test;
using namespace karvelo::ui;
using karvelo::dates::DatePage;
using karvelo::idcheck::IdCheckPage;
using karvelo::primes::FactorPage;
using karvelo::primes::PrimeListPage;

namespace {

// Depth first, from the node down. An interface without a QObject behind it adds a null pointer to
// the set, which does no harm as only real widgets are looked up in it.
void walk(QAccessibleInterface* node, std::set<QObject*>& reached)
{
    reached.insert(node->object());
    for (int i = 0; i < node->childCount(); ++i) {
        if (QAccessibleInterface* child = node->child(i)) walk(child, reached);
    }
}

// Some kinds accept several roles, and a node passes with any one of them. A kind without a case
// gets the empty list, which no role satisfies, so its control fails the test.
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

const std::span<const ControlRecord> kPages[] = {PrimeListPage::controls(), FactorPage::controls(),
                                                 IdCheckPage::controls(), DatePage::controls()};

// Every accessibility event sent while it lives, as an assistive technology receives it, with the
// role and texts of its object at that moment. Qt hands events on only while accessibility is
// active, as when a screen reader runs: the log makes it active, and puts that and the handler
// installed before it back when it goes, even when a test fails.
class EventLog {
public:
    // Name and description are copied when the event arrives, because the object may have changed
    // or gone by the time a test looks. The object pointer is only compared afterwards, never
    // followed.
    struct Seen {
        QAccessible::Event type;
        QObject* object;
        QAccessible::Role role;
        QString name, description;
    };

    // The handler goes in first, then current_ is set, and only then is accessibility switched on,
    // so record() has a log to write to once events flow. Only one log can live at a time, as they
    // share current_.
    EventLog() : former_(QAccessible::installUpdateHandler(&EventLog::record)), wasActive_(platform().isActive())
    {
        current_ = this;
        platform().setActive(true);
    }
    // Undone so that current_ is cleared last, when record() is no longer the handler and cannot
    // meet a null pointer.
    ~EventLog()
    {
        platform().setActive(wasActive_);
        QAccessible::installUpdateHandler(former_);
        current_ = nullptr;
    }
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // What was announced: each notification that showed, as "name: description".
    QStringList announcements() const
    {
        QStringList told;
        for (const Seen& seen : seen_) {
            // Both conditions are needed: other objects send ObjectShow too when they appear, and
            // a notification may send events of other types.
            if (seen.type == QAccessible::ObjectShow && seen.role == QAccessible::Notification) {
                told << seen.name + QStringLiteral(": ") + seen.description;
            }
        }
        return told;
    }
    bool sent(QAccessible::Event type, const QObject* object) const
    {
        return std::any_of(seen_.begin(), seen_.end(),
                           [&](const Seen& seen) { return seen.type == type && seen.object == object; });
    }
    void clear() { seen_.clear(); }

private:
    // Static because Qt takes a plain function pointer as its handler; current_ leads it to the
    // log. An object without an accessible interface is still recorded, with NoRole and empty
    // texts.
    static void record(QAccessibleEvent* event)
    {
        QAccessibleInterface* node = event->accessibleInterface();
        current_->seen_.push_back({event->type(), event->object(), node ? node->role() : QAccessible::NoRole,
                                   node ? node->text(QAccessible::Name) : QString(),
                                   node ? node->text(QAccessible::Description) : QString()});
    }

    static QPlatformAccessibility& platform()
    {
        // Reached through Qt's private headers. The result is dereferenced unchecked, so the tests
        // need a platform plugin that has an accessibility object.
        return *QGuiApplicationPrivate::platformIntegration()->accessibility();
    }

    static inline EventLog* current_ = nullptr;
    QAccessible::UpdateHandler former_;
    bool wasActive_;
    std::vector<Seen> seen_;
};

// Looks the boxes up by the names in the records rather than by type alone, which would also bring
// in the line edit inside the calendar's year box. A record whose widget is no QLineEdit finds
// null and is skipped.
QList<QLineEdit*> oneLineBoxes(const MainWindow& window)
{
    QList<QLineEdit*> boxes;
    for (const std::span<const ControlRecord> records : kPages) {
        for (const ControlRecord& record : records) {
            if (auto* box = window.findChild<QLineEdit*>(controlObjectName(record.id))) boxes << box;
        }
    }
    return boxes;
}

// The focus comes first, so that whatever a control does on gaining it has happened before the key
// arrives.
void pressEnterIn(QWidget& widget)
{
    widget.setFocus();
    QTest::keyClick(&widget, Qt::Key_Return);
}

// The view is an inner child of QCalendarWidget without a public accessor, so it is found by type.
// Throwing ends the test with a clear message instead of a null reference.
QTableView& daysOf(QCalendarWidget& calendar)
{
    auto* days = calendar.findChild<QTableView*>();
    if (days == nullptr) throw std::logic_error("the calendar has no view of its days");
    return *days;
}

}  // namespace

// Qt Test runs each private slot as a test; a slot ending in _data fills the rows first, and its
// namesake then runs once for each row. Every test builds a window of its own, so texts typed or
// pages turned in one do not reach the next.
class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void everyControlHasANameAndARole_data();
    void everyControlHasANameAndARole();
    void tabsAreNamedByTheirCaptions();
    void oneLineBoxesAreReadWhole();
    void lockedBoxesAreReadOnlyAndNotEditable();
    void aLabelThatNamesABoxIsLinkedToIt();
    void theCheckCharacterIsNamedForWhatItHolds();
    void commandsAnnounceTheirResults_data();
    void commandsAnnounceTheirResults();
    void aFailedCommandAnnouncesWhatItWrote();
    void calendarColumnsAreNamedByTheirWeekdays();
    void calendarTellsItsSelectedDate();
    void turningTheMonthFromTheKeyboardAnnouncesTheNewDate();
    void monthButtonsAreNamedForWhatTheyDo();
};

void AccessibilityTest::everyControlHasANameAndARole_data()
{
    addPageRows();
}

void AccessibilityTest::everyControlHasANameAndARole()
{
    QFETCH(int, page);
    auto window = showWindow();
    clickTab(*window, page);
    std::set<QObject*> reached;
    // The tree is walked from the window once the page is showing. The walk matters because
    // queryAccessibleInterface() gives a widget an interface even when no parent lists it as a
    // child, and a screen reader would then never come to it.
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
        // A tab bar's children include its two scroll buttons as well as the tabs, so the role
        // decides which names count.
        if (tabs->child(i)->role() == QAccessible::PageTab) names << tabs->child(i)->text(QAccessible::Name);
    }
    // The second name is expected through the object name of a control, so this holds only while
    // that object name reads the same as the tab's caption 因式分解.
    QCOMPARE(names, (QStringList{"求质数", controlObjectName(FactorPage::因式分解), "身份证校验码", "日期计算"}));
}

// Orca rebuilds a box's text from its runs of text attributes: every offset must lie in a run
// that reaches past it, and the runs must cover the text.
void AccessibilityTest::oneLineBoxesAreReadWhole()
{
    auto window = showWindow();
    const QList<QLineEdit*> boxes = oneLineBoxes(*window);
    // A lower bound, since a lookup that found no boxes would let the loop below pass without
    // checking anything.
    QVERIFY(boxes.size() >= 12);
    for (QLineEdit* box : boxes) {
        QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(box)->textInterface();
        QVERIFY2(text != nullptr, qPrintable(box->objectName()));
        const int count = text->characterCount();
        QCOMPARE(count, box->text().size());
        QCOMPARE(text->text(0, count), box->text());
        for (int offset = 0; offset < count; ++offset) {
            // Starting from -1 makes an untouched result fail: an end of -1 lies past no offset.
            // For a box holding "100", offsets 0, 1 and 2 must each get a run around them, such as
            // 0 to 3.
            int start = -1, end = -1;
            text->attributes(offset, &start, &end);
            QVERIFY2(start <= offset && offset < end,
                     qPrintable(QStringLiteral("%1 (\"%2\"): the run at %3 is %4 to %5")
                                    .arg(box->objectName(), box->text())
                                    .arg(offset)
                                    .arg(start)
                                    .arg(end)));
        }
        // One run from the start has to span the whole text. An empty box, which the loop above
        // skips, is checked here too: its run must end at 0 and not be left at -1.
        int start = -1, end = -1;
        text->attributes(0, &start, &end);
        QCOMPARE(end, count);
    }
}

void AccessibilityTest::lockedBoxesAreReadOnlyAndNotEditable()
{
    auto window = showWindow();
    int locked = 0;
    for (QLineEdit* box : oneLineBoxes(*window)) {
        // Three signs must agree with isReadOnly(): the readOnly state, the opposite editable
        // state, and the lack of an editing interface. A screen reader may go by any of them.
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(box);
        const QAccessible::State state = node->state();
        const QString name = box->objectName();
        QVERIFY2(state.readOnly == box->isReadOnly(), qPrintable(name));
        QVERIFY2(state.editable == !box->isReadOnly(), qPrintable(name + " is editable and read-only at once"));
        QVERIFY2((node->editableTextInterface() == nullptr) == box->isReadOnly(), qPrintable(name));
        locked += box->isReadOnly();
    }
    // The count shows that both kinds of box were met; were none locked, the checks above would
    // say nothing about locked ones.
    QCOMPARE(locked, 4);  // 日期计算's three results and its prompt
}

void AccessibilityTest::aLabelThatNamesABoxIsLinkedToIt()
{
    auto window = showWindow();
    auto& label = control<QLabel>(*window, IdCheckPage::身份证Label2);
    auto& box = control<QLineEdit>(*window, IdCheckPage::身份证Text1);
    QAccessibleInterface* labelNode = QAccessible::queryAccessibleInterface(&label);
    QAccessibleInterface* boxNode = QAccessible::queryAccessibleInterface(&box);
    // The link is checked from both ends: Labelled on the label leads to the box, and Label on the
    // box leads back. Comparing pointers works because Qt keeps one interface for each object.
    const auto labelled = labelNode->relations(QAccessible::Labelled);
    QVERIFY(std::any_of(labelled.begin(), labelled.end(), [&](const auto& r) { return r.first == boxNode; }));
    const auto labels = boxNode->relations(QAccessible::Label);
    QVERIFY(std::any_of(labels.begin(), labels.end(), [&](const auto& r) { return r.first == labelNode; }));
    QCOMPARE(label.buddy(), &box);
}

void AccessibilityTest::theCheckCharacterIsNamedForWhatItHolds()
{
    auto window = showWindow();
    clickTab(*window, 2);
    auto& label = control<QLabel>(*window, IdCheckPage::身份证Label3);
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&label);
    // A label is by default named by its own text, which here would be just "?" or "1". The name
    // has to stay 校验码 while the value follows the text, before and after the command.
    QCOMPARE(node->text(QAccessible::Name), QStringLiteral("校验码"));
    QCOMPARE(node->text(QAccessible::Value), QStringLiteral("?"));
    pressEnterIn(control<QLineEdit>(*window, IdCheckPage::身份证Text1));
    QCOMPARE(label.text(), QStringLiteral("1"));
    QCOMPARE(node->text(QAccessible::Name), QStringLiteral("校验码"));
    QCOMPARE(node->text(QAccessible::Value), QStringLiteral("1"));
    QVERIFY(node->textInterface() != nullptr);
    QCOMPARE(node->textInterface()->text(0, node->textInterface()->characterCount()), QStringLiteral("1"));
}

void AccessibilityTest::commandsAnnounceTheirResults_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("told");  // the one announcement, without the listing's seconds
    // Between 10 and 30 lie 11, 13, 17, 19, 23 and 29, hence six. This row types its own input;
    // the other three run on what the boxes hold at start.
    QTest::newRow("求质数: the caption and the count") << 0 << QStringLiteral("质数列表: OK，共6个质数，");
    QTest::newRow("因式分解: the factorization") << 1 << QStringLiteral("分解结果: 100=2×2×5×5");
    QTest::newRow("身份证校验码: the check character") << 2 << QStringLiteral("校验码: 1");
    // The 366 days include 29 February 2008. Ten days after 25 April pass the 30th and end on 5
    // May; ten days before it is 15 April.
    QTest::newRow("日期计算: the three rows as they read")
        << 3
        << QStringLiteral(
               "日期计算: 2008年4月25日至2007年4月25日之间是366天；2008年4月25日再过10天是"
               "2008-5-5星期一；2008年4月25日之前10天是2008-4-15星期二");
}

// Each command from the keyboard, as a person starts it; the focus stays where Enter was pressed.
void AccessibilityTest::commandsAnnounceTheirResults()
{
    QFETCH(int, page);
    QFETCH(QString, told);
    auto window = showWindow();
    clickTab(*window, page);
    // Made after the tab is clicked, so that the events of turning the page are not in the log.
    EventLog log;
    switch (page) {
        case 0: {
            auto& lower = control<QLineEdit>(*window, PrimeListPage::输入(0));
            auto& upper = control<QLineEdit>(*window, PrimeListPage::输入(1));
            lower.setFocus();
            // Typed key by key into the focused box, so the page's own key handling takes part,
            // which setText() would pass by.
            QTest::keyClicks(&lower, QStringLiteral("10"));
            upper.setFocus();
            QTest::keyClicks(&upper, QStringLiteral("30"));
            QTest::keyClick(&upper, Qt::Key_Return);
            break;
        }
        case 1: pressEnterIn(control<QLineEdit>(*window, FactorPage::因式分解Text1)); break;
        case 2: pressEnterIn(control<QLineEdit>(*window, IdCheckPage::身份证Text1)); break;
        case 3: pressEnterIn(control<QPushButton>(*window, DatePage::Command1)); break;
    }
    const QStringList announced = log.announcements();
    // Exactly one: a command that announced each row or box separately would talk over itself. The
    // check also guards the index below, as a failed QCOMPARE leaves the function.
    QCOMPARE(announced.size(), 1);
    QCOMPARE(withoutSeconds(announced[0]), told);
}

// The rows written before a failure are told; the message box says the rest.
void AccessibilityTest::aFailedCommandAnnouncesWhatItWrote()
{
    auto window = showWindow();
    clickTab(*window, 3);
    control<QLineEdit>(*window, DatePage::Text2(2)).setText(QStringLiteral("1000000"));
    EventLog log;
    // The command opens a modal box, which would hold the test for good if nothing dismissed it.
    // Two of the three rows are complete by then, so the announcement ends after the second.
    const auto boxes = runDismissingBoxes([&] { pressEnterIn(control<QPushButton>(*window, DatePage::Command1)); });
    QCOMPARE(boxes.size(), std::size_t(1));
    QCOMPARE(log.announcements(),
             QStringList{QStringLiteral(
                 "日期计算: 2008年4月25日至2007年4月25日之间是366天；2008年4月25日再过10天是2008-5-5星期一")});
}

void AccessibilityTest::calendarColumnsAreNamedByTheirWeekdays()
{
    auto window = showWindow();
    clickTab(*window, 3);
    auto& calendar = control<QCalendarWidget>(*window, DatePage::MonthView1);
    QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(&daysOf(calendar))->tableInterface();
    QVERIFY(table != nullptr);
    QCOMPARE(table->columnCount(), 7);
    const QLocale locale = calendar.locale();
    for (int column = 0; column < 7; ++column) {
        // Qt counts weekdays from 1 for Monday to 7 for Sunday. With Sunday first, column 0 gives
        // (7 - 1 + 0) % 7 + 1 = 7 and column 1 gives 7 % 7 + 1 = 1, so the count wraps to Monday.
        const int weekday = (int(calendar.firstDayOfWeek()) - 1 + column) % 7 + 1;
        QAccessibleInterface* day = table->cellAt(1, column);
        QVERIFY(day != nullptr && day->tableCellInterface() != nullptr);
        const auto headers = day->tableCellInterface()->columnHeaderCells();
        QCOMPARE(headers.size(), 1);
        QCOMPARE(headers[0]->role(), QAccessible::ColumnHeader);
        QCOMPARE(headers[0]->text(QAccessible::Name), locale.dayName(weekday, QLocale::ShortFormat));
    }
}

void AccessibilityTest::calendarTellsItsSelectedDate()
{
    auto window = showWindow();
    clickTab(*window, 3);
    auto& calendar = control<QCalendarWidget>(*window, DatePage::MonthView1);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&daysOf(calendar));
    QCOMPARE(table->role(), QAccessible::Table);
    // The table's name carries the date the calendar starts with, so the selection is told along
    // with the table itself.
    QCOMPARE(table->text(QAccessible::Name), QStringLiteral("月历 2008年5月3日 星期六"));
    // Focus events name the day that has the focus by its place among the table's children.
    QAccessibleInterface* focused = table->focusChild();
    QVERIFY(focused != nullptr);
    QCOMPARE(focused->text(QAccessible::Name), QStringLiteral("3"));
    // The index and the child must lead back to the same interface; if they disagreed, a focus
    // event would name a different day from the one selected.
    QCOMPARE(table->child(table->indexOfChild(focused)), focused);
}

void AccessibilityTest::turningTheMonthFromTheKeyboardAnnouncesTheNewDate()
{
    auto window = showWindow();
    clickTab(*window, 3);
    auto& calendar = control<QCalendarWidget>(*window, DatePage::MonthView1);
    QTableView& days = daysOf(calendar);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&days);
    // Focused before the log starts, so the events of gaining the focus are not counted.
    days.setFocus();
    EventLog log;
    QTest::keyClick(&days, Qt::Key_Right);
    QCOMPARE(calendar.selectedDate(), QDate(2008, 5, 4));
    QCOMPARE(table->text(QAccessible::Name), QStringLiteral("月历 2008年5月4日 星期日"));
    QVERIFY(log.sent(QAccessible::NameChanged, &days));
    QCOMPARE(log.announcements(), QStringList());  // the same month: the day cell says it
    // Page Down keeps the day and turns the month, from 4 May to 4 June. The log is not cleared in
    // between, so the one announcement expected below is the total for both keys.
    QTest::keyClick(&days, Qt::Key_PageDown);
    QCOMPARE(calendar.selectedDate(), QDate(2008, 6, 4));
    QCOMPARE(table->text(QAccessible::Name), QStringLiteral("月历 2008年6月4日 星期三"));
    QCOMPARE(log.announcements(), QStringList{QStringLiteral("月历: 2008年6月4日 星期三")});
    // The focused cell has to follow into the new month's grid, where the 4th stands at another
    // place.
    QCOMPARE(table->focusChild()->text(QAccessible::Name), QStringLiteral("4"));
}

// Each button of the calendar that turns the month is named for the way it turns it.
void AccessibilityTest::monthButtonsAreNamedForWhatTheyDo()
{
    auto window = showWindow();
    clickTab(*window, 3);
    auto& calendar = control<QCalendarWidget>(*window, DatePage::MonthView1);
    QStringList named;
    for (QToolButton* button : calendar.findChildren<QToolButton*>()) {
        if (!button->isVisible() || button->menu() != nullptr) continue;  // not the month's menu
        // Counting in months makes a step across the new year come out as 1: December 2008 is 2008
        // * 12 + 12 = 24108 and January 2009 is 2009 * 12 + 1 = 24109. The sign then tells the
        // direction.
        const int before = calendar.yearShown() * 12 + calendar.monthShown();
        QTest::mouseClick(button, Qt::LeftButton);
        const int turned = calendar.yearShown() * 12 + calendar.monthShown() - before;
        // A button that leaves the month as it was, such as the one showing the year, is not held
        // to these names.
        if (turned == 0) continue;
        const QString name = QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name);
        QCOMPARE(name, turned < 0 ? QStringLiteral("上个月") : QStringLiteral("下个月"));
        QVERIFY2(!button->icon().isNull(), qPrintable(name));  // an arrow, though no icon theme is read
        named << name;
    }
    // Sorted so that the order in which the buttons were found does not matter. The comparison
    // also proves that both were found, since the loop passes quietly over buttons it skips.
    named.sort();
    QCOMPARE(named, (QStringList{QStringLiteral("上个月"), QStringLiteral("下个月")}));
}

// The macro creates a plain QApplication, not app::Application, so the default locale and the
// Chinese texts that start-up installs are not set up by it; what is checked here must come from
// the window itself.
QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
