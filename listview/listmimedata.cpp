#include "listview/listmimedata.hpp"

#include <cstring>

#include <QByteArrayView>
#include <QStringList>
#include <QVariant>

namespace karvelo {
namespace {

constexpr QLatin1StringView kPlain("text/plain");
constexpr QLatin1StringView kPlainUtf8("text/plain;charset=utf-8");

}  // namespace

ListMimeData::ListMimeData(const std::shared_ptr<const char[]>& text, std::size_t size, std::size_t begin,
                           std::size_t end)
    : bytes_(text), begin_(begin), end_(end)
{
    if (begin == 0 && end == size) {
        return;
    }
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
    const std::string_view text = bytes();
    const QByteArrayView view(text.data(), static_cast<qsizetype>(text.size()));
    if (type.id() == QMetaType::QString) {
        return QString::fromUtf8(view);
    }
    // A QByteArray outlives this object wherever its reader keeps it (the X clipboard holds it for
    // the whole of an incremental transfer to another program), so it gets its own copy of the
    // bytes, made only now that a reader asks, and converted in no way.
    return view.toByteArray();
}

}  // namespace karvelo
