#include "Base/Text/WebLink.h"

#include <algorithm>

namespace Base {

std::optional<QUrl> WebLink::parse(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || std::any_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c.isSpace(); }))
        return std::nullopt;
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!isWeb(url))
        return std::nullopt;
    // What is opened is the encoded form. Some texts read again from it as
    // another address ("#" inside a fragment comes back as "%23"): what is
    // opened would not be what was read.
    if (QUrl(url.toString(QUrl::FullyEncoded), QUrl::StrictMode) != url)
        return std::nullopt;
    return url;
}

bool WebLink::isWeb(const QUrl& url)
{
    // QUrl keeps the scheme in lower case whatever was typed.
    const QString scheme = url.scheme();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

} // namespace Base
