#include "Features/Palette/Sources/Bookmark.h"

namespace Features::Palette {

std::optional<QUrl> Bookmark::allowedAddress(const QString& text)
{
    // Tolerant, as browsers store some characters unescaped (a "|" in a query).
    const QUrl url(text, QUrl::TolerantMode);
    if (!url.isValid())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("file")
        || scheme == QLatin1String("ftp"))
        return url;
    return std::nullopt;
}

} // namespace Features::Palette
