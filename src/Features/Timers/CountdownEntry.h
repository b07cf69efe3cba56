#pragma once

#include <QString>

#include <optional>

namespace Features::Timers {

// The Timer section's entry field: a length first, then an optional name.
struct CountdownEntry {
    struct Countdown {
        double seconds = 0;
        QString label;

        bool operator==(const Countdown&) const = default;
    };
    struct Outcome {
        // What to add; none when the text holds no length.
        std::optional<Countdown> add;
        // The message under the field after this submit; none clears it.
        std::optional<QString> problem;

        bool operator==(const Outcome&) const = default;
    };

    static Outcome submit(const QString& custom);
    // The Add button's state; Return submits regardless.
    static bool canAdd(const QString& custom);
    static QString problemText();
};

} // namespace Features::Timers
