#pragma once
// What the list view puts on the clipboard: a range of its bytes, shared with the view, as
// "text/plain". Nothing is copied or converted when the range is copied; a program that pastes
// gets the bytes as they are, a reader in this program the text it asks for.

#include <cstddef>
#include <memory>
#include <string_view>

#include <QMimeData>

namespace karvelo {

class ListMimeData final : public QMimeData {
    Q_OBJECT
public:
    // The UTF-8 text [begin, end) of bytes.
    ListMimeData(std::shared_ptr<const char[]> bytes, std::size_t begin, std::size_t end);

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
