#pragma once
// What the list view puts on the clipboard, or into the X11 selection: a range of its bytes as
// "text/plain". The whole text is shared with the view, not copied: that is what makes copying
// half a gigabyte instant. A part is copied into a buffer of its own, so that a few characters
// selected or copied never keep the whole text alive after the view has let it go. A program
// that pastes gets the bytes as they are, a reader in this program the text it asks for.

#include <cstddef>
#include <memory>
#include <string_view>

#include <QMimeData>

namespace karvelo {

class ListMimeData final : public QMimeData {
    Q_OBJECT
public:
    // The UTF-8 text [begin, end) of the `size` bytes of text.
    ListMimeData(const std::shared_ptr<const char[]>& text, std::size_t size, std::size_t begin, std::size_t end);

    std::string_view bytes() const { return {bytes_.get() + begin_, end_ - begin_}; }

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    std::shared_ptr<const char[]> bytes_;
    std::size_t begin_;
    std::size_t end_;
};

}  // namespace karvelo
