/*
 * Describes a page of three date calculations as a table of controls and runs all three on one
 * button click. The constructor looks the controls up by id and keeps pointers to them, which the
 * click handler uses to read the inputs and write the results. The calculations work on text and
 * report bad input by throwing rt::Error. After a run, the rows that succeeded are announced as
 * sentences put together from what their boxes and labels show. The three rows keep the same order
 * in the id lists, the result arrays and the count of written rows.
 */
#include "dates/datepage.hpp"

#include <QLabel>
#include <QLineEdit>

#include "dates/engine/datecommand.hpp"
#include "ui/announce.hpp"
#include "ui/colours.hpp"
#include "ui/controlregistry.hpp"
#include "ui/events.hpp"
#include "ui/messagebox.hpp"
#include "ui/qtext.hpp"

namespace karvelo::dates {

// A page is built of the ui layer's records and services.
using namespace ui;

namespace {

// What a result box shows before the command has computed it, at start and after a run that did
// not reach it.
constexpr std::u16string_view kNotComputed = u"?";

// Fills in what the text boxes made here share, the kind and page 3; the arguments are positional,
// so flags, maxLength and tabIndex are easy to swap unnoticed.
constexpr ControlRecord box(ControlId id, Twips place, std::u16string_view text, unsigned flags, int maxLength,
                            int tabIndex, std::u16string_view accessibleName)
{
    return {.kind = ControlKind::TextBox,
            .id = id,
            .page = 3,
            .place = place,
            .text = text,
            .flags = flags,
            .maxLength = maxLength,
            .tabIndex = tabIndex,
            .accessibleName = accessibleName};
}

constexpr ControlRecord label(ControlId id, Twips place, std::u16string_view text, int tabIndex)
{
    return {.kind = ControlKind::Label,
            .id = id,
            .page = 3,
            .place = place,
            .text = text,
            .foreColour = kBlue,
            .backColour = kSystemButtonFace,
            .flags = kAutoSize,
            .tabIndex = tabIndex};
}

// Entries follow the rows from left to right, but the tab indexes do not: the first date has 26
// and the second 24. The three result boxes are the ones that start as kNotComputed, and they are
// locked.
constexpr ControlRecord kControls[] = {
    box(DatePage::Text1(0), {540, 540, 1545, 285}, u"2008年4月25日", 0, 11, 26, u"第一个日期"),
    label(DatePage::Label1(0), {2190, 585, 180, 180}, u"至", 33),
    box(DatePage::Text1(1), {2460, 540, 1545, 285}, u"2007年4月25日", 0, 11, 24, u"第二个日期"),
    label(DatePage::Label12, {4080, 585, 540, 180}, u"之间是", 32),
    box(DatePage::Text2(0), {4740, 540, 795, 285}, kNotComputed, kLocked, 7, 19, u"相隔天数"),
    label(DatePage::Label3, {5730, 585, 180, 180}, u"天", 31),
    box(DatePage::Text1(2), {540, 1110, 1545, 285}, u"2008年4月25日", 0, 11, 23, u"起始日期"),
    label(DatePage::Label4, {2190, 1155, 360, 180}, u"再过", 30),
    box(DatePage::Text2(1), {2640, 1110, 795, 285}, u"10", 0, 7, 18, u"再过天数"),
    label(DatePage::Label6(0), {3570, 1155, 360, 180}, u"天是", 29),
    box(DatePage::Text1(3), {4140, 1110, 1875, 285}, kNotComputed, kLocked, 0, 22, u"之后的日期"),
    box(DatePage::Text1(4), {540, 1620, 1545, 285}, u"2008年4月25日", 0, 11, 21, u"基准日期"),
    label(DatePage::Label5, {2190, 1665, 360, 180}, u"之前", 28),
    box(DatePage::Text2(2), {2640, 1620, 795, 285}, u"10", 0, 7, 17, u"之前天数"),
    label(DatePage::Label6(1), {3570, 1665, 360, 180}, u"天是", 27),
    box(DatePage::Text1(5), {4140, 1620, 1875, 285}, kNotComputed, kLocked, 0, 20, u"之前的日期"),
    {.kind = ControlKind::CommandButton,
     .id = DatePage::Command1,
     .page = 3,
     .place = {2595, 2220, 1365, 345},
     .text = u"计算",
     .tabIndex = 25},
    {.kind = ControlKind::MonthView,
     .id = DatePage::MonthView1,
     .page = 3,
     .place = {1245, 2640, 4065, 2220},
     .tabIndex = 34,
     .accessibleName = u"月历"},
    {.kind = ControlKind::TextBox,
     .id = DatePage::Text5,
     .page = 3,
     .place = {1590, 5100, 3615, 270},
     .text = u"今天是您出生后的第几天？敢快算一算吧！",
     .foreColour = kBlue,
     .flags = kLocked,
     .tabIndex = 38,
     .accessibleName = u"提示"},
};

// The events the page handles, each bound to the method that handles it.
constexpr EventRow<DatePage> kEvents[] = {
    {DatePage::Command1, Event::Click, [](DatePage& page, const EventArgs&) { page.dateCommand(); }},
};

// The page's rows, each read left to right as the sentence it shows:
// "2008年4月25日至2007年4月25日之间是366天".
constexpr ControlId kDaysBetween[] = {DatePage::Text1(0), DatePage::Label1(0), DatePage::Text1(1),
                                      DatePage::Label12,  DatePage::Text2(0),  DatePage::Label3};
constexpr ControlId kDateAfter[] = {DatePage::Text1(2), DatePage::Label4, DatePage::Text2(1), DatePage::Label6(0),
                                    DatePage::Text1(3)};
constexpr ControlId kDateBefore[] = {DatePage::Text1(4), DatePage::Label5, DatePage::Text2(2), DatePage::Label6(1),
                                     DatePage::Text1(5)};
// The index here is the row number used by rows_ and by the result arrays in dateCommand and
// announceRows, so a reordering must be made in all of them.
constexpr std::span<const ControlId> kRows[] = {kDaysBetween, kDateAfter, kDateBefore};

// A widget is a line edit or a label, never both, so at most one cast succeeds and adds its text;
// other kinds add nothing. The text is read at the time of the call, so results must be written
// first.
QString sentenceOf(std::span<const QWidget* const> row)
{
    QString sentence;
    for (const QWidget* widget : row) {
        if (const auto* box = qobject_cast<const QLineEdit*>(widget)) sentence += box->text();
        if (const auto* label = qobject_cast<const QLabel*>(widget)) sentence += label->text();
    }
    return sentence;
}

rt::Text textOf(const QLineEdit* box)
{
    return toText(box->text());
}

// A result box shows its text from the first character, however wide the text is.
void writeResult(QLineEdit* box, const rt::Text& text)
{
    box->setText(toQString(text));
    box->setCursorPosition(0);
}

}  // namespace

std::span<const ControlRecord> DatePage::controls()
{
    return kControls;
}

std::span<const EventRow<DatePage>> DatePage::events()
{
    return kEvents;
}

// The registry must already hold the controls, since each is looked up here by id. Handlers are
// attached last, when the pointers that dateCommand follows are all set.
DatePage::DatePage(QWidget& window, const ControlRegistry& controls) : window_(window)
{
    for (int i = 0; i < 6; ++i) text1_[i] = &controls.get<QLineEdit>(Text1(i));
    for (int i = 0; i < 3; ++i) text2_[i] = &controls.get<QLineEdit>(Text2(i));
    for (int row = 0; row < 3; ++row) {
        // Keeps the order of the id list, because sentenceOf joins the texts in that order.
        for (const ControlId id : kRows[row]) rows_[row].push_back(&controls.widget(id));
    }
    attachHandlers(controls, *this, kEvents);
}

void DatePage::dateCommand()
{
    // The result box of each row, from top to bottom; written counts the finished rows and so is
    // also the index of the first row without a result.
    QLineEdit* const results[] = {text2_[0], text1_[3], text1_[5]};
    // Each row is written before the next is computed: a failure keeps the rows above it.
    int written = 0;
    try {
        // The calculation runs before writeResult is entered, so if it throws, the box is
        // untouched and written is not raised. If the second row fails, written is 1: the first
        // answer stays, the other two boxes become "?" and one sentence is announced.
        writeResult(results[0], engine::daysBetween(textOf(text1_[0]), textOf(text1_[1])));
        ++written;
        writeResult(results[1], engine::dateAfter(textOf(text1_[2]), textOf(text2_[1])));
        ++written;
        writeResult(results[2], engine::dateBefore(textOf(text1_[4]), textOf(text2_[2])));
        ++written;
        announceRows(written);
    } catch (const rt::Error&) {
        // The rows below the failure show that they were not computed: an answer of an earlier run
        // beside this run's inputs would pass for theirs.
        for (int row = written; row < 3; ++row) writeResult(results[row], rt::Text(kNotComputed));
        announceRows(written);
        messageBox(&window_, kRunError, MessageIcon::Critical);
    }
}

// Announces the first count rows as one message, tied to the result box of the last of them. The
// count must be from 0 to 3; 0 returns early, as there is nothing to say and count - 1 would index
// before the array.
void DatePage::announceRows(int count)
{
    if (count == 0) return;
    QLineEdit* const lastResult[] = {text2_[0], text1_[3], text1_[5]};
    QStringList sentences;
    for (int row = 0; row < count; ++row) sentences << sentenceOf(rows_[row]);
    announce(*lastResult[count - 1], QStringLiteral("日期计算"), sentences.join(QStringLiteral("；")));
}

}  // namespace karvelo::dates
