/*
 * Shows text that can be selected and copied but not edited, and replaces the stored bytes
 * together with the displayed text.
 */
#include "primes/listview.hpp"
namespace karvelo {
ListView::ListView(const QString& initialParagraph, QWidget* parent) : QPlainTextEdit(initialParagraph, parent)
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const QByteArray utf8 = initialParagraph.toUtf8();
    size_ = std::size_t(utf8.size());
    bytes_ = std::make_unique<char[]>(size_);
    std::copy(utf8.begin(), utf8.end(), bytes_.get());
}
void ListView::clearText() { bytes_.reset(); size_ = 0; clear(); }
void ListView::setListText(std::unique_ptr<char[]> bytes, std::size_t size)
{
    // Ownership moves first, because the displayed text is decoded from bytes_; size counts UTF-8
    // bytes, not characters.
    bytes_ = std::move(bytes); size_ = size;
    setPlainText(QString::fromUtf8(bytes_.get(), static_cast<qsizetype>(size_)));
}
}
