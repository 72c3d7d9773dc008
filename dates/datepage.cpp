#include "dates/datepage.hpp"

#include <cmath>

#include <QLineEdit>

#include "app/controlfactory.hpp"
#include "app/messagebox.hpp"
#include "app/qtext.hpp"
#include "dates/weekdayname.hpp"

namespace karvelo {
namespace {

constexpr Colour kBlue = rgb(0, 0, 255);

constexpr ControlRecord box(std::u16string_view name, int index, Twips place, std::u16string_view text, unsigned flags,
                            int maxLength, int tabIndex, std::u16string_view accessibleName)
{
    return {.kind = ControlKind::TextBox,
            .name = name,
            .index = index,
            .page = 3,
            .place = place,
            .text = text,
            .flags = flags,
            .maxLength = maxLength,
            .tabIndex = tabIndex,
            .accessibleName = accessibleName};
}

constexpr ControlRecord label(std::u16string_view name, int index, Twips place, std::u16string_view text, int tabIndex)
{
    return {.kind = ControlKind::Label,
            .name = name,
            .index = index,
            .page = 3,
            .place = place,
            .text = text,
            .foreColour = kBlue,
            .backColour = kSystemButtonFace,
            .flags = kAutoSize,
            .tabIndex = tabIndex};
}

constexpr ControlRecord kControls[] = {
    box(u"Text1", 0, {540, 540, 1545, 285}, u"2008年4月25日", 0, 11, 26, u"第一个日期"),
    label(u"Label1", 0, {2190, 585, 180, 180}, u"至", 33),
    box(u"Text1", 1, {2460, 540, 1545, 285}, u"2007年4月25日", 0, 11, 24, u"第二个日期"),
    label(u"Label12", -1, {4080, 585, 540, 180}, u"之间是", 32),
    box(u"Text2", 0, {4740, 540, 795, 285}, u"?", kLocked, 7, 19, u"相隔天数"),
    label(u"Label3", -1, {5730, 585, 180, 180}, u"天", 31),
    box(u"Text1", 2, {540, 1110, 1545, 285}, u"2008年4月25日", 0, 11, 23, u"起始日期"),
    label(u"Label4", -1, {2190, 1155, 360, 180}, u"再过", 30),
    box(u"Text2", 1, {2640, 1110, 795, 285}, u"10", 0, 7, 18, u"再过天数"),
    label(u"Label6", 0, {3570, 1155, 360, 180}, u"天是", 29),
    box(u"Text1", 3, {4140, 1110, 1875, 285}, u"?", kLocked, 0, 22, u"之后的日期"),
    box(u"Text1", 4, {540, 1620, 1545, 285}, u"2008年4月25日", 0, 11, 21, u"基准日期"),
    label(u"Label5", -1, {2190, 1665, 360, 180}, u"之前", 28),
    box(u"Text2", 2, {2640, 1620, 795, 285}, u"10", 0, 7, 17, u"之前天数"),
    label(u"Label6", 1, {3570, 1665, 360, 180}, u"天是", 27),
    box(u"Text1", 5, {4140, 1620, 1875, 285}, u"?", kLocked, 0, 20, u"之前的日期"),
    {.kind = ControlKind::CommandButton,
     .name = u"Command1",
     .page = 3,
     .place = {2595, 2220, 1365, 345},
     .text = u"计算",
     .tabIndex = 25},
    {.kind = ControlKind::MonthView,
     .name = u"MonthView1",
     .page = 3,
     .place = {1245, 2640, 4065, 2220},
     .tabIndex = 34,
     .accessibleName = u"月历"},
    {.kind = ControlKind::TextBox,
     .name = u"Text5",
     .page = 3,
     .place = {1590, 5100, 3615, 270},
     .text = u"今天是您出生后的第几天？敢快算一算吧！",
     .foreColour = kBlue,
     .flags = kLocked,
     .tabIndex = 38,
     .accessibleName = u"提示"},
};

rt::Text textOf(const QLineEdit* box)
{
    return toText(box->text());
}

// The result date is written first and then read back from the box for its weekday, so the
// suffix is added once however often the command runs.
void writeDate(QLineEdit* box, double date)
{
    box->setText(toQString(rt::textOfDate(rt::dateFromNumber(date))));
    box->setText(toQString(withWeekday(textOf(box))));
}

}  // namespace

std::span<const ControlRecord> DatePage::controls()
{
    return kControls;
}

DatePage::DatePage(QWidget& window) : window_(window)
{
    for (int i = 0; i < 6; ++i) text1_[i] = &control<QLineEdit>(window, u"Text1", i);
    for (int i = 0; i < 3; ++i) text2_[i] = &control<QLineEdit>(window, u"Text2", i);
}

void DatePage::dateCommand()
{
    try {
        const double d0 = rt::dateFromText(textOf(text1_[0]));
        const double d1 = rt::dateFromText(textOf(text1_[1]));
        text2_[0]->setText(toQString(rt::textOfNumber(std::abs(d0 - d1))));

        const double d2 = rt::dateFromText(textOf(text1_[2]));
        const double k = rt::dateFromText(textOf(text2_[1]));  // the day count goes through the date reader
        writeDate(text1_[3], d2 + k);

        const double d4 = rt::dateFromText(textOf(text1_[4]));
        const double m = rt::numberFromText(textOf(text2_[2]));
        writeDate(text1_[5], d4 - m);
    } catch (const rt::Error&) {
        messageBox(&window_, u"运行错误！请检查输入。", MessageIcon::Critical);
    }
}

}  // namespace karvelo
