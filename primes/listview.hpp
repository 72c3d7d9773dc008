/*
 * Read-only text view that owns a UTF-8 copy of its text, so text() needs no conversion.
 */
#pragma once
#include <cstddef>
#include <memory>
#include <string_view>
#include <QPlainTextEdit>
namespace karvelo {
class ListView : public QPlainTextEdit {
    Q_OBJECT
public:
    ListView(const QString& initialParagraph, QWidget* parent);
    void clearText();
    void setListText(std::unique_ptr<char[]> bytes, std::size_t size);
    // The view lasts only until clearText or setListText replaces the bytes.
    std::string_view text() const { return {bytes_.get(), size_}; }
private:
    std::unique_ptr<char[]> bytes_;
    std::size_t size_ = 0;
};
}
