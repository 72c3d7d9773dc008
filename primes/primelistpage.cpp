#include "primes/primelistpage.hpp"

#include <new>
#include <utility>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "listview/listview.hpp"
#include "primes/engine/listcaption.hpp"
#include "runtime/pagebuffer.hpp"
#include "ui/announce.hpp"
#include "ui/captionfit.hpp"
#include "ui/colours.hpp"
#include "ui/controlregistry.hpp"
#include "ui/events.hpp"
#include "ui/messagebox.hpp"
#include "ui/qtext.hpp"

namespace karvelo::primes {

// A page is built of the ui layer's records and services.
using namespace ui;

namespace {

constexpr ControlRecord kControls[] = {
    {.kind = ControlKind::CommandButton,
     .id = PrimeListPage::开始,
     .page = 0,
     .place = {3750, 4650, 915, 345},
     .text = u"计算",
     .backColour = kLightGrey,
     .flags = kGraphical,
     .toolTip = u"按Enter键开始计算，Esc键退出。",
     .tabIndex = 1},
    {.kind = ControlKind::PictureBox,
     .id = PrimeListPage::Picture1,
     .page = 0,
     .place = {0, 4425, 765, 795},
     .flags = kNoTabStop,
     .tabIndex = 2,
     .accessibleName = u"足球图片"},
    {.kind = ControlKind::TextBox,
     .id = PrimeListPage::输入(0),
     .page = 0,
     .place = {1380, 4455, 1275, 315},
     .text = u"0",
     .fontPoints = 10.5,
     .maxLength = 9,
     .tabIndex = 3,
     .accessibleName = u"范围下限"},
    {.kind = ControlKind::TextBox,
     .id = PrimeListPage::输入(1),
     .page = 0,
     .place = {1380, 4815, 1275, 315},
     .text = u"100",
     .fontPoints = 10.5,
     .maxLength = 9,
     .tabIndex = 4,
     .accessibleName = u"范围上限"},
    {.kind = ControlKind::RichTextBox,
     .id = PrimeListPage::RichTextBox1,
     .page = 0,
     .place = {60, 405, 4665, 3930},
     .text = u"请操作",
     .fontPoints = 10.5,
     .tabIndex = 5,
     .accessibleName = u"质数列表"},
    {.kind = ControlKind::Label,
     .id = PrimeListPage::Label1(1),
     .page = 0,
     .place = {960, 4725, 210, 210},
     .text = u"至",
     .fontPoints = 10.5,
     .foreColour = kNavy,
     .flags = kAutoSize,
     .tabIndex = 6},
    {.kind = ControlKind::Label,
     .id = PrimeListPage::Label1(2),
     .page = 0,
     .place = {2850, 4605, 795, 540},
     .text = u"之间的质数是:",
     .fontPoints = 10.5,
     .foreColour = kNavy,
     .tabIndex = 7},
    {.kind = ControlKind::TextBox,
     .id = PrimeListPage::Text3,
     .page = 0,
     .place = {4860, 420, 1605, 4785},
     .foreColour = kBlue,
     .flags = kMultiLine | kLocked,
     .tabIndex = 35,
     .accessibleName = u"求质数说明"},
    {.kind = ControlKind::Label,
     .id = PrimeListPage::Label2,
     .page = 0,
     .place = {90, 5280, 210, 210},
     .text = u"ok",
     .fontPoints = 10.5,
     .flags = kAutoSize,
     .tabIndex = 37},
};

// The events the page handles, each bound to the method that handles it.
constexpr EventRow<PrimeListPage> kEvents[] = {
    {PrimeListPage::开始, Event::Click, [](PrimeListPage& page, const EventArgs&) { page.listCommand(); }},
    {PrimeListPage::输入, Event::GotFocus, [](PrimeListPage& page, const EventArgs& e) { page.selectRange(e.index); }},
    {PrimeListPage::输入, Event::KeyPress,
     [](PrimeListPage& page, const EventArgs& e) {
         if (e.keyCode == kEnterKey) page.listCommand();
     }},
};

// Two paragraphs joined by CR LF; the example password is 47, 53 and 59 written one after another.
constexpr std::u16string_view kHelpText =
    u"    它可以求出给定范围内的质数，当自定义区间的两端相同时，亦可作为判定一个数是否质数的工具，"
    u"该程序还可自动统计求出质数的数量及计算耗时，输出结果可以复制到记事本(选定后按Ctrl+C)。\r\n"
    u"    在生活中它可以帮助我们记忆某些数字,用它是不是质数记忆。还可以用于设置密码，比如密码475359，"
    u"猛一看它没什么规律，但自己知道它是由3个连续的质数（47、53、59）组成的6位密码，"
    u"这样的密码不仅用起来方便而且难忘。";

constexpr std::u16string_view kWorking = u"正在计算，请稍候…";
constexpr std::u16string_view kError = u"错误";
// The input was right; the list, or the sieve that finds it, did not fit in memory.
constexpr std::u16string_view kOutOfMemory = u"内存不足，无法列出这么多质数。";

}  // namespace

std::span<const ControlRecord> PrimeListPage::controls()
{
    return kControls;
}

std::span<const EventRow<PrimeListPage>> PrimeListPage::events()
{
    return kEvents;
}

PrimeListPage::PrimeListPage(QWidget& window, const ControlRegistry& controls)
    : window_(window),
      range_{&controls.get<QLineEdit>(输入(0)), &controls.get<QLineEdit>(输入(1))},
      list_(controls.get<listview::ListView>(RichTextBox1)),
      status_(controls.get<QLabel>(Label2)),
      help_(controls.get<QPlainTextEdit>(Text3))
{
    attachHandlers(controls, *this, kEvents);
}

void PrimeListPage::load()
{
    help_.setPlainText(toQString(kHelpText));
}

void PrimeListPage::selectRange(int index)
{
    QLineEdit& box = *range_[index];
    box.setSelection(0, static_cast<int>(rt::length(toText(box.text()))));
}

void PrimeListPage::listCommand()
{
    const double start = rt::timeOfDay();
    try {
        // Unless a copy on the clipboard still reads them, the pages of the list shown take the
        // new list: listing again costs no fresh memory, and never more than the larger list.
        rt::PageBuffer pages = list_.takeListText();
        const std::int32_t a = rt::integerFromText(toText(range_[0]->text()));
        const std::int32_t b = rt::integerFromText(toText(range_[1]->text()));
        showStatus(kWorking);
        // The window handles no events while the list is computed: paint the caption now.
        status_.repaint();
        engine::PrimeList primes = engine::listPrimes(a, b, options_, std::move(pages));
        const std::int16_t seconds = engine::elapsedSeconds(start, rt::timeOfDay());
        const rt::Text caption = engine::successCaption(primes.count, seconds);
        showStatus(caption);
        list_.setListText(std::move(primes.bytes));
        // The caption tells the count; the list itself is read from the list view.
        announce(status_, list_.accessibleName(), toQString(caption));
    } catch (const rt::Error&) {
        failed(kBadInput);
    } catch (const std::bad_alloc&) {
        failed(kOutOfMemory);
    }
}

void PrimeListPage::failed(rt::TextView message)
{
    list_.clearText();
    showStatus(kError);
    messageBox(&window_, message, MessageIcon::Critical);
}

void PrimeListPage::showStatus(rt::TextView caption)
{
    status_.setText(toQString(caption));
    fitToCaption(status_);  // Label2 sizes itself to its caption
}

}  // namespace karvelo::primes
