#pragma once

#include <QString>

#include <functional>
#include <optional>

class QDateTime;
class QLocale;
class QTimeZone;

namespace Features::Snippets {

// Turns an expansion into the text to type: placeholders in braces are
// filled from the moment, the locale, the time zone and the clipboard, and
// the first {cursor} says where the caret ends up. Pure, so tests pin the
// moment, locale and zone.
class SnippetTemplate {
public:
    struct Filled {
        QString text;
        // Characters of `text` after the first {cursor}; 0 without one.
        qsizetype charactersAfterCursor = 0;

        bool operator==(const Filled&) const = default;
    };

    // Asked once per {clipboard} and at no other time; nothing when the
    // clipboard holds no text.
    using ClipboardProvider = std::function<std::optional<QString>()>;

    // Dates use ICU with UTS #35 patterns ({date:EEEE}), in the given locale
    // and zone; {isodate} is always yyyy-MM-dd in en_US_POSIX.
    static Filled fill(const QString& text, const QDateTime& now, const QLocale& locale, const QTimeZone& timeZone,
                       const ClipboardProvider& clipboard);

private:
    static std::optional<QString> value(const QString& name, const QDateTime& now, const QLocale& locale,
                                        const QTimeZone& timeZone, const ClipboardProvider& clipboard);
};

} // namespace Features::Snippets
