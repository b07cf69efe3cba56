#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace Features::Storage {

// The words of the cleanup stage's bar and review sheet.
class CleanupStageTexts {
public:
    // "3 items in Cleanup", with the total after a comma when there is one.
    static QString summary(int count, qint64 total);
    static QString couldNotBeMoved(int failures);
    static QString couldNotMove(const QStringList& names);
    // "—" for no size; a negative one reads as nothing.
    static QString size(std::optional<qint64> bytes);
};

} // namespace Features::Storage
