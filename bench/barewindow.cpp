// bare_window: the reference of the start-up benchmark. A plain Qt Widgets program with the kinds
// and numbers of widgets of Karvelo's window, spread over the pages as Karvelo spreads them, in a
// window of the same size: a tab widget with four pages, 17 line edits (one for each of Karvelo's
// text boxes), 14 labels (13 captions and the picture), 5 buttons, a month calendar and a
// read-only text view. It sets nothing else: Qt's default font, style, locale and texts.

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

struct PageContents {
    const char* caption;
    int lineEdits;
    int labels;
    int buttons;
    bool textView;
    bool calendar;
};

// As on Karvelo's pages; the fifth button (About) sits on the window itself.
constexpr PageContents kPages[] = {
    {"Primes", 3, 4, 1, true, false},
    {"Factors", 2, 0, 1, false, false},
    {"Check", 2, 3, 1, false, false},
    {"Dates", 10, 7, 1, false, true},
};

constexpr int kWidth = 437;  // Karvelo's client area in pixels
constexpr int kHeight = 376;

// Places the widgets of a page row by row, four to a row, as fixed-size boxes.
class Placer {
public:
    explicit Placer(QWidget* page) : page_(page) {}

    template <typename Widget, typename... Arguments>
    Widget* add(Arguments&&... arguments)
    {
        auto* widget = new Widget(std::forward<Arguments>(arguments)..., page_);
        widget->setGeometry(8 + (index_ % 4) * 104, 8 + (index_ / 4) * 28, 96, 24);
        ++index_;
        return widget;
    }

private:
    QWidget* page_;
    int index_ = 0;
};

QWidget* makePage(const PageContents& contents)
{
    auto* page = new QWidget;
    Placer placer(page);
    for (int i = 0; i < contents.labels; ++i) placer.add<QLabel>(QStringLiteral("Label %1").arg(i + 1));
    for (int i = 0; i < contents.lineEdits; ++i) placer.add<QLineEdit>(QStringLiteral("%1").arg(i + 1));
    for (int i = 0; i < contents.buttons; ++i) placer.add<QPushButton>(QStringLiteral("Go"));
    if (contents.textView) {
        auto* view = new QPlainTextEdit(QStringLiteral("Ready"), page);
        view->setReadOnly(true);
        view->setGeometry(8, 120, 300, 200);
    }
    if (contents.calendar) {
        auto* calendar = new QCalendarWidget(page);
        calendar->setGeometry(80, 176, 270, 148);
    }
    return page;
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare_window"));
    window.setFixedSize(kWidth, kHeight);
    auto* tabs = new QTabWidget(&window);
    tabs->setGeometry(0, 2, kWidth, kHeight - 2);
    for (const PageContents& contents : kPages) tabs->addTab(makePage(contents), QString::fromLatin1(contents.caption));
    (new QPushButton(QStringLiteral("About"), &window))->setGeometry(384, 2, 51, 20);
    window.show();
    return application.exec();
}
