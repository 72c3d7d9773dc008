#include "ui/controlfactory.hpp"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QCalendarWidget>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include "calendaraccessible.hpp"
#include "listview/listview.hpp"
#include "multilinebox.hpp"
#include "namedcaption.hpp"
#include "pixelframes.hpp"
#include "resources/resources.hpp"
#include "singlelinebox.hpp"
#include "ui/captionfit.hpp"
#include "ui/colours.hpp"
#include "ui/controlplace.hpp"
#include "ui/controlregistry.hpp"
#include "ui/messagebox.hpp"
#include "ui/qtext.hpp"
#include "ui/songfont.hpp"

namespace karvelo::ui {
namespace {

constexpr rt::TextView kCopyOutOfMemory = u"内存不足，无法复制。";

// A control draws its text and face alike whether its window is active or not, as Windows draws
// its controls: the Windows theme of Qt greys text in the inactive colour group.
void keepActiveColoursWhenInactive(QPalette& palette, std::initializer_list<QPalette::ColorRole> roles)
{
    for (const QPalette::ColorRole role : roles) {
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    }
}

// The text of a control without a colour of its own is the system's window-text colour, in both
// colour groups.
void applyColours(QWidget* widget, const ControlRecord& r, QPalette::ColorRole fore, QPalette::ColorRole back)
{
    QPalette palette = widget->palette();
    keepActiveColoursWhenInactive(palette, {fore, back, QPalette::Text, QPalette::Base});
    const QColor text = r.foreColour != kNoColour ? toQColor(r.foreColour) : palette.color(QPalette::WindowText);
    palette.setColor(QPalette::Active, fore, text);
    palette.setColor(QPalette::Inactive, fore, text);
    if (r.backColour != kNoColour) {
        palette.setColor(back, toQColor(r.backColour));
        widget->setAutoFillBackground(true);
    }
    widget->setPalette(palette);
}

QFont controlFont(const ControlRecord& r, const QWidget* parent)
{
    return r.fontPoints > 0 ? songFont(r.fontPoints) : parent->font();
}

QWidget* makeLabel(const ControlRecord& r, QWidget* parent)
{
    // A label that holds a value, named for screen readers by what it holds.
    auto* label =
        r.accessibleName.empty() ? new QLabel(toQString(r.text), parent) : new NamedCaption(toQString(r.text), parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment((r.flags & kCentred) ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop);
    if (r.flags & kBorder) {
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
    }
    // The caption starts right inside the border. Qt's default indents a framed caption by half an
    // "x" from its aligned edges, which at 80 pt pushed the check character 27 pixels down and cut
    // off its foot.
    label->setIndent(0);
    // A fixed-size caption wraps inside its box, as "之间的质数是:" does on two lines.
    label->setWordWrap(!(r.flags & kAutoSize));
    applyColours(label, r, QPalette::WindowText, QPalette::Window);
    return label;
}

QWidget* makeTextBox(const ControlRecord& r, QWidget* parent)
{
    const bool locked = r.flags & kLocked;
    if (r.flags & kMultiLine) {
        auto* box = new MultiLineBox(toQString(r.text), parent);
        box->setReadOnly(locked);
        if (locked) {
            box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        }
        box->setVerticalScrollBarPolicy((r.flags & kVerticalScrollBar) ? Qt::ScrollBarAlwaysOn
                                                                       : Qt::ScrollBarAlwaysOff);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->setFocusPolicy(Qt::StrongFocus);
        applyColours(box, r, QPalette::Text, QPalette::Base);
        return box;
    }
    // The font before the text: a line edit lays its text out at once, and a layout in the
    // inherited font would be thrown away, its glyphs and font engines loaded for nothing.
    auto* box = new SingleLineBox(QString(), parent);
    box->setFont(controlFont(r, parent));
    box->setText(toQString(r.text));
    box->setReadOnly(locked);
    // A length limit binds what a person types or pastes. A read-only box takes neither, and the
    // program's own results must never be cut short, so its limit is not handed to the widget.
    if (r.maxLength > 0 && !locked) {
        box->setMaxLength(r.maxLength);
    }
    box->setCursorPosition(0);
    applyColours(box, r, QPalette::Text, QPalette::Base);
    return box;
}

QWidget* makeButton(const ControlRecord& r, QWidget* parent)
{
    auto* button = new QPushButton(toQString(r.text), parent);
    // Enter on the focused button presses it, as Space does: the Windows way.
    button->setAutoDefault(true);
    if (r.flags & kGraphical) {
        applyColours(button, r, QPalette::ButtonText, QPalette::Button);
        button->setAutoFillBackground(false);
    }
    return button;
}

QWidget* makePicture(const ControlRecord&, QWidget* parent)
{
    auto* picture = new QLabel(parent);
    picture->setPixmap(resources::soccerBall(picture->devicePixelRatioF()));
    picture->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return picture;
}

// A calendar whose buttons that turn the month show Qt's own arrows, whatever icon theme the
// desktop has. The calendar takes them from the style as it is made; a style looks in the icon
// theme first, and only when Qt follows the desktop's settings: on a desktop without an icon
// theme that search reads the theme's index and folders for nothing, two thirds of all the work
// of making the calendar. Nothing else the calendar does as it is made depends on that setting.
QCalendarWidget* calendarWithOwnArrows(QWidget* parent)
{
    struct DesktopSettingsSetAside {
        const bool aware = QGuiApplication::desktopSettingsAware();
        DesktopSettingsSetAside() { QGuiApplication::setDesktopSettingsAware(false); }
        ~DesktopSettingsSetAside() { QGuiApplication::setDesktopSettingsAware(aware); }
    } setAside;
    return new QCalendarWidget(parent);
}

QWidget* makeMonthView(const ControlRecord&, QWidget* parent)
{
    auto* calendar = calendarWithOwnArrows(parent);
    QPalette palette = calendar->palette();
    keepActiveColoursWhenInactive(palette, {QPalette::Text, QPalette::WindowText, QPalette::Base, QPalette::Window,
                                            QPalette::Highlight, QPalette::HighlightedText});
    palette.setColor(QPalette::Active, QPalette::Text, palette.color(QPalette::WindowText));
    palette.setColor(QPalette::Inactive, QPalette::Text, palette.color(QPalette::WindowText));
    calendar->setPalette(palette);
    calendar->setLocale(QLocale(QLocale::Chinese, QLocale::China));  // the program's locale
    calendar->setDateRange(QDate(1753, 1, 1), QDate(9999, 12, 31));
    calendar->setSelectedDate(QDate(2008, 5, 3));
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setGridVisible(false);
    // The six weeks and the day names share the view's height in equal rows. By default a row is
    // at least a line of text plus the style's header margins, which under the Windows styles
    // makes seven rows taller than the view, and the sixth week falls out of sight.
    if (auto* days = calendar->findChild<QTableView*>()) days->verticalHeader()->setMinimumSectionSize(0);
    makeCalendarAccessible(*calendar);
    return calendar;
}

// The list view says over its window when a copy of it cannot get memory; the list stays.
QWidget* makeListView(const ControlRecord& r, QWidget* parent)
{
    auto* view = new listview::ListView(toQString(r.text), parent);
    QObject::connect(view, &listview::ListView::copyFailed, view,
                     [view] { messageBox(view->window(), kCopyOutOfMemory, MessageIcon::Critical); });
    return view;
}

QWidget* makeWidget(const ControlRecord& r, QWidget* parent)
{
    switch (r.kind) {
        case ControlKind::Label: return makeLabel(r, parent);
        case ControlKind::TextBox: return makeTextBox(r, parent);
        case ControlKind::CommandButton: return makeButton(r, parent);
        case ControlKind::PictureBox: return makePicture(r, parent);
        case ControlKind::RichTextBox: return makeListView(r, parent);
        case ControlKind::MonthView: return makeMonthView(r, parent);
    }
    throw std::invalid_argument("a control record of no known kind");
}

}  // namespace

QWidget* createControl(const ControlRecord& r, QWidget* parent)
{
    QWidget* widget = makeWidget(r, parent);
    widget->setObjectName(controlObjectName(r.id));
    if (auto* frame = qobject_cast<QFrame*>(widget); frame != nullptr && frame->frameShape() != QFrame::NoFrame) {
        keepFrameEdges(*frame);
    }
    widget->setFont(controlFont(r, parent));
    widget->setGeometry(pixelRect(r.place));
    if (r.kind == ControlKind::Label && (r.flags & kAutoSize)) {
        fitToCaptionWhenFirstShown(*static_cast<QLabel*>(widget));
    }
    if (!r.toolTip.empty()) {
        widget->setToolTip(toQString(r.toolTip));
    }
    if (r.flags & kNoTabStop) {
        widget->setFocusPolicy(Qt::NoFocus);
    }
    if (!r.accessibleName.empty()) {
        widget->setAccessibleName(toQString(r.accessibleName));
    }
    setTabIndex(*widget, r.tabIndex);
    return widget;
}

void linkLabel(const ControlRecord& r, const ControlRegistry& controls)
{
    if (r.labelFor) {
        controls.get<QLabel>(r.id).setBuddy(&controls.widget(*r.labelFor));
    }
}

}  // namespace karvelo::ui
