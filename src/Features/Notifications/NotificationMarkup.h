#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <utility>

namespace Features::Notifications {

// The markup notification servers accept in a body (<b>, <i>, <u>, <a>,
// <img>) reduced to the text it shows: tags dropped, entities decoded, a
// "<" that opens no tag kept as it is. Reads each character at most twice
// and stops once the text holds `limit` characters.
class NotificationMarkup {
public:
    static QString plainText(QStringView markup, qsizetype limit);

private:
    // The character an entity at `at` ("&amp;", "&#38;", "&#x26;") stands
    // for and its length; nothing when it is none of those.
    static std::optional<std::pair<char32_t, qsizetype>> entity(QStringView markup, qsizetype at);
};

} // namespace Features::Notifications
