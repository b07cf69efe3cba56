#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace Features::Snippets {

// What an Alfred collection's info.plist says about its keywords: the text
// typed before and after each one.
struct AlfredCollectionSettings {
    QString prefix;
    QString suffix;

    bool operator==(const AlfredCollectionSettings&) const = default;

    // An XML or binary property list with a dictionary on top; its
    // "snippetkeywordprefix" and "snippetkeywordsuffix" texts, each empty when
    // missing or not text. Nothing when the bytes are no such list.
    static std::optional<AlfredCollectionSettings> parse(const QByteArray& bytes);
};

} // namespace Features::Snippets
