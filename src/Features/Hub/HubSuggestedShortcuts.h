#pragma once

#include <QChar>
#include <QList>
#include <QSet>
#include <QString>

#include <cstdint>
#include <optional>

namespace Features::Hub {

// Free letters for Ctrl+Alt+Super shortcuts to favourite places: the
// initials of the place's name first, then any other letter of it.
class HubSuggestedShortcuts {
public:
    struct Entry {
        QString id;
        QString title;
    };
    struct Suggestion {
        QString id;
        QChar letter;
        bool operator==(const Suggestion&) const = default;
    };

    static constexpr int limit = 15;

    // Letters never offered, whatever else is bound.
    static const QSet<QChar>& measuredTaken();
    // The stored key code of an upper-case letter A to Z.
    static std::optional<uint32_t> keyCode(QChar letter);
    // One letter, unique and not taken, for each of the first fifteen
    // entries that has one, in entry order.
    static QList<Suggestion> letters(const QList<Entry>& entries, QSet<QChar> taken);
};

} // namespace Features::Hub
