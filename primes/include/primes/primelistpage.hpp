#pragma once
// Page "求质数": lists the primes of the range typed into 输入(0) and 输入(1).

#include <span>

#include "primes/engine/listing.hpp"
#include "runtime/runtime.hpp"
#include "ui/controlrecord.hpp"
#include "ui/events.hpp"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace karvelo::ui {
class ControlRegistry;
}
namespace karvelo::listview {
class ListView;
}

namespace karvelo::primes {

class PrimeListPage {
public:
    static constexpr ui::ControlName 开始{u"开始"};
    static constexpr ui::ControlName Picture1{u"Picture1"};
    static constexpr ui::ControlName 输入{u"输入"};  // (0) the lower end, (1) the upper end
    static constexpr ui::ControlName RichTextBox1{u"RichTextBox1"};
    static constexpr ui::ControlName Label1{u"Label1"};  // (1) and (2) here; (0) is on the date page
    static constexpr ui::ControlName Text3{u"Text3"};
    static constexpr ui::ControlName Label2{u"Label2"};

    static std::span<const ui::ControlRecord> controls();
    // The events the page handles; building the page attaches them to its widgets.
    static std::span<const ui::EventRow<PrimeListPage>> events();

    // The page takes its widgets from the window's controls once they are built.
    PrimeListPage(QWidget& window, const ui::ControlRegistry& controls);

    void load();                  // the help text of Text3
    void listCommand();           // Click of 开始, Enter in either range box
    void selectRange(int index);  // GotFocus of 输入(index)

    // How the list is computed; a smaller text limit lets a test run out of memory on purpose.
    void setListingOptions(const engine::ListingOptions& options) { options_ = options; }

private:
    void failed(rt::TextView message);  // "错误", an empty list and the message
    void showStatus(rt::TextView caption);

    QWidget& window_;
    QLineEdit* range_[2];
    listview::ListView& list_;
    QLabel& status_;
    QPlainTextEdit& help_;
    engine::ListingOptions options_;
};

}  // namespace karvelo::primes
