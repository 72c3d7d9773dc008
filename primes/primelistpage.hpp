#pragma once
// Page "求质数": lists the primes of the range typed into 输入(0) and 输入(1).

#include <span>

#include "app/controlrecord.hpp"
#include "app/runtime/runtime.hpp"
#include "primes/engine/listing.hpp"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace karvelo {

class ListView;

class PrimeListPage {
public:
    static std::span<const ControlRecord> controls();

    explicit PrimeListPage(QWidget& window);

    void load();                  // the help text of Text3
    void listCommand();           // Click of 开始, Enter in either range box
    void selectRange(int index);  // GotFocus of 输入(index)

    // How the list is computed; a smaller text limit lets a test run out of memory on purpose.
    void setListingOptions(const primes::ListingOptions& options) { options_ = options; }

private:
    void failed();
    void showStatus(rt::TextView caption);

    QWidget& window_;
    QLineEdit* range_[2];
    ListView& list_;
    QLabel& status_;
    QPlainTextEdit& help_;
    primes::ListingOptions options_;
};

}  // namespace karvelo
