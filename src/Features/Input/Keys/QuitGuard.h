#pragma once

#include "Core/InputTap/InputDecision.h"
#include "Features/Input/Keys/QuitGuardSignal.h"

#include <QSet>

#include <optional>
#include <set>

namespace Features::Input {

enum class QuitProtectionMode { hold, twice };

// Keeps a stray Ctrl+Q (and, when asked, Ctrl+W) from quitting or closing
// the app in front: held for a while, or pressed twice.
struct QuitGuard {
    struct Phase {
        enum class Case { idle, holding, armed };
        Case kind = Case::idle;
        int64_t keyCode = 0;
        int token = 0;       // holding
        bool done = false;   // holding: the hold time passed and the chord went on
        double at = 0;       // armed: the first press's time in ms

        bool operator==(const Phase&) const = default;
    };

    struct Outcome {
        Core::InputDecision decision = Core::InputDecision::pass();
        std::optional<QuitGuardSignal> signal;
        // Start the hold timer for this token.
        std::optional<int> startHold;

        bool operator==(const Outcome&) const = default;
    };

    // The modifier of the guarded chords: Linux apps quit and close with Ctrl.
    static constexpr uint64_t chordModifier = 0x40000; // Control

    QuitProtectionMode mode = QuitProtectionMode::hold;
    double holdSeconds = 0.6;
    bool guardsClose = false;
    bool onlyListed = false;
    QSet<QString> apps;
    std::optional<QString> ownDesktopID;
    double twiceWindowMilliseconds = 800;
    Phase phase;
    int token = 0;
    std::set<int64_t> swallowedUps;

    Outcome decide(const Core::InputEvent& event);
    // The hold of `holdToken` lasted its time; true when the chord is to be
    // sent on now.
    bool holdElapsed(int holdToken);
    bool isHoldingUndone() const { return phase.kind == Phase::Case::holding && !phase.done; }

    bool operator==(const QuitGuard&) const = default;

private:
    Outcome keyDown(const Core::InputEvent& event);
    bool isGuarded(const Core::InputEvent& event) const;
};

} // namespace Features::Input
