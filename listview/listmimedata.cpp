#include "listmimedata.hpp"

#include <cstring>
#include <new>

#include <QByteArrayView>
#include <QStringList>
#include <QTimer>
#include <QVariant>

#include "runtime/memory.hpp"

namespace karvelo::listview {
namespace {

constexpr QLatin1StringView kPlain("text/plain");
constexpr QLatin1StringView kPlainUtf8("text/plain;charset=utf-8");

// Fails as memory that has run out does, for an allocation beyond the copy's limit or one that
// the program's gate refuses.
void checkLimit(std::size_t bytes, std::size_t maxBytes)
{
    if (bytes > maxBytes) throw std::bad_alloc();
    rt::claimMemory(bytes);
}

}  // namespace

ListMimeData::ListMimeData(const std::shared_ptr<const char[]>& text, std::size_t size, std::size_t begin,
                           std::size_t end, std::size_t maxBytes)
    : bytes_(text), begin_(begin), end_(end), maxBytes_(maxBytes)
{
    if (begin == 0 && end == size) {
        return;
    }
    checkLimit(end - begin, maxBytes);
    auto part = std::make_shared_for_overwrite<char[]>(end - begin);
    std::memcpy(part.get(), text.get() + begin, end - begin);
    bytes_ = std::move(part);
    begin_ = 0;
    end_ = end - begin;
}

QStringList ListMimeData::formats() const
{
    return {QString(kPlain), QString(kPlainUtf8)};
}

bool ListMimeData::hasFormat(const QString& mimeType) const
{
    return mimeType == kPlain || mimeType == kPlainUtf8;
}

QVariant ListMimeData::retrieveData(const QString& mimeType, QMetaType type) const
{
    if (!hasFormat(mimeType)) {
        return {};
    }
    try {
        return converted(type);
    } catch (const std::bad_alloc&) {
        if (type.id() == QMetaType::QString) return QVariant(QString());
        // Bytes are what another program pasting is handed; a reader in this program asks for text.
        tellPasteFailed();
        return QVariant(QByteArray());
    }
}

void ListMimeData::tellPasteFailed() const
{
    if (pasteFailedSaid_) return;
    pasteFailedSaid_ = true;
    QTimer::singleShot(0, this, [this] { emit pasteFailed(); });
}

QVariant ListMimeData::converted(QMetaType type) const
{
    const std::string_view text = bytes();
    const QByteArrayView view(text.data(), static_cast<qsizetype>(text.size()));
    if (type.id() == QMetaType::QString) {
        checkLimit(text.size() * sizeof(char16_t), maxBytes_);  // at most one UTF-16 unit a byte
        return QString::fromUtf8(view);
    }
    // A QByteArray outlives this object wherever its reader keeps it (the X clipboard holds it for
    // the whole of an incremental transfer to another program), so it gets its own copy of the
    // bytes, made only now that a reader asks, and converted in no way.
    checkLimit(text.size(), maxBytes_);
    return view.toByteArray();
}

}  // namespace karvelo::listview
