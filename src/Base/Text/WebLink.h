#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace Base {

// A web address worth opening: http or https (any letter case) with a host.
struct WebLink {
    // The text as one such address: trimmed, with no space or break inside,
    // and read back from its encoded form as the same address.
    static std::optional<QUrl> parse(const QString& text);
    // Whether an address already parsed is one.
    static bool isWeb(const QUrl& url);
};

} // namespace Base
