#pragma once
// Qt's own texts that the window can show, in Chinese (PRC), in Karvelo's own words: the few
// strings Qt draws itself rather than the program, namely the edit commands of the text boxes'
// context menus, the month calendar's year box, the message box's button and the tab bar's scroll
// buttons. Installed at start-up; any other text of Qt stays as Qt has it.

#include <QTranslator>

namespace karvelo::app {

class QtTexts final : public QTranslator {
public:
    using QTranslator::QTranslator;

    // The Chinese for sourceText in Qt's context, or a null string when the table has none (Qt
    // then shows its own text).
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};

}  // namespace karvelo::app
