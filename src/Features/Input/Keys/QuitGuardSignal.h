#pragma once

#include <QString>

#include <optional>

namespace Features::Input {

// What the quit guard tells the overlays: a hold began and completes after
// `seconds`; the chord must be pressed again; or the hold or double press is
// over, gone through or cancelled.
struct QuitGuardSignal {
    enum class Case { holding, pressAgain, finished };

    static QuitGuardSignal holding(int64_t keyCode, std::optional<QString> app, double seconds)
    {
        return {Case::holding, keyCode, std::move(app), seconds, false};
    }
    static QuitGuardSignal pressAgain(int64_t keyCode, std::optional<QString> app)
    {
        return {Case::pressAgain, keyCode, std::move(app), 0, false};
    }
    static QuitGuardSignal finished(bool completed) { return {Case::finished, 0, std::nullopt, 0, completed}; }

    Case kind = Case::finished;
    int64_t keyCode = 0;
    std::optional<QString> app;
    double seconds = 0;
    bool completed = false;

    bool operator==(const QuitGuardSignal&) const = default;
};

} // namespace Features::Input
