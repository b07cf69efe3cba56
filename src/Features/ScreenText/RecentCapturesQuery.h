#pragma once

#include <QString>
#include <QStringList>

namespace Features::ScreenText {

// The words that ask the palette for the recent captures.
class RecentCapturesQuery {
public:
    // What "Show All in the Palette" types: the word and one space.
    static inline const QString typed = QStringLiteral("captures ");

    static const QStringList& phrases();
    // Letter case and runs of white space do not matter.
    static bool matches(const QString& query);
};

} // namespace Features::ScreenText
