#pragma once
// What the GUI tests share: the window built offscreen, and modal message boxes read and dismissed
// as a person would. Tests reach a control through the window's registry (control<Widget>(window,
// id), app/mainwindow.hpp) or by its objectName (controlObjectName, ui/controlplace.hpp).

#include <functional>
#include <memory>

#include <QMessageBox>
#include <QString>

#include "app/mainwindow.hpp"
#include "dates/datepage.hpp"
#include "idcheck/idcheckpage.hpp"
#include "primes/factorpage.hpp"
#include "primes/primelistpage.hpp"
#include "ui/controlplace.hpp"

namespace karvelo::app::test {

// A message box as the user saw it.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
};

enum class Dismiss { WithOk, WithEscape };

// Runs action; every modal message box it opens is read and then dismissed (its OK button, or
// Esc), and the boxes seen are returned in order. check, if given, runs while each box is open.
std::vector<SeenBox> runDismissingBoxes(const std::function<void()>& action, const std::function<void()>& check = {},
                                        Dismiss dismiss = Dismiss::WithOk);

// A fresh main window, shown and active, as after start. A window that is never exposed fails the
// test: std::runtime_error, which Qt Test reports as a failure, rather than a test that goes on
// against a window nobody could see.
std::unique_ptr<MainWindow> showWindow();

// Shows page index of the tab control by clicking its tab.
void clickTab(MainWindow& window, int index);

// For a data function: an int column "page" and one row per page, named by its tab.
void addPageRows();

// Sets the application's style for a test's lifetime, before the window that takes it is made, and
// puts the former one back, even when the test fails.
class StyleGuard {
public:
    explicit StyleGuard(const QString& name);
    ~StyleGuard();
    StyleGuard(const StyleGuard&) = delete;
    StyleGuard& operator=(const StyleGuard&) = delete;

private:
    QString former_;
};

// The listing's caption without its seconds, which the machine decides: "OK，共25个质数，" of
// "OK，共25个质数，用时0秒"; any other text as it is.
QString withoutSeconds(const QString& caption);

}  // namespace karvelo::app::test
