#include "Features/ScreenText/QRLink.h"

namespace Features::ScreenText {

std::optional<QUrl> QRLink::web(const QString& payload)
{
    const QString trimmed = payload.trimmed();
    const QUrl url(trimmed, QUrl::StrictMode);
    if (trimmed.isEmpty() || !url.isValid())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return std::nullopt;
    if (url.host().isEmpty())
        return std::nullopt;
    return url;
}

} // namespace Features::ScreenText
