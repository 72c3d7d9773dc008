#pragma once
// What the list view puts on the clipboard, or into the X11 selection: a range of its bytes as
// "text/plain". The whole text is shared with the view, not copied: that is what makes copying
// half a gigabyte instant. A part is copied into a buffer of its own, so that a few characters
// selected or copied never keep the whole text alive after the view has let it go. A program
// that pastes gets the bytes as they are, a reader in this program the text it asks for.

#include <cstddef>
#include <limits>
#include <memory>
#include <string_view>

#include <QMimeData>

namespace karvelo::listview {

class ListMimeData final : public QMimeData {
    Q_OBJECT
public:
    // The UTF-8 text [begin, end) of the `size` bytes of text. Memory of its own, for a part's
    // buffer here or for what a reader is handed later, is claimed from the program's gate of
    // large blocks (rt::claimMemory) and is never more than maxBytes: a larger one fails as if
    // memory had run out. A part that cannot be had is a std::bad_alloc.
    ListMimeData(const std::shared_ptr<const char[]>& text, std::size_t size, std::size_t begin, std::size_t end,
                 std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

    std::string_view bytes() const { return {bytes_.get() + begin_, end_ - begin_}; }
    std::size_t maxBytes() const { return maxBytes_; }

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

    // Says, through pasteFailed(), that what another program pasting asked for could not get
    // memory: once for each copy, however often it asks, and after its request has been answered
    // (a modal box opened while the request is served would keep that program waiting).
    void tellPasteFailed() const;

signals:
    void pasteFailed() const;

protected:
    // A reader whose copy of the text cannot get memory gets empty data: the reader may be another
    // program pasting, whose request this program outlives.
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    QVariant converted(QMetaType type) const;  // std::bad_alloc when memory runs out

    std::shared_ptr<const char[]> bytes_;
    std::size_t begin_;
    std::size_t end_;
    std::size_t maxBytes_;
    mutable bool pasteFailedSaid_ = false;
};

}  // namespace karvelo::listview
