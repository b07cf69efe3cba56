#pragma once

#include "Platform/Desktop/Session/SessionDialog.h"
#include "Shell/Palette/Action.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace Features::Palette {

// The system family: hide the app in front, hide the others, show what these
// rows hid, open the Trash, mute and step the volume, and the session's own
// restart, shut-down and log-out dialogs. Built from what the opening read;
// each run looks again where the state may have moved.
class SystemCommandRows {
public:
    static inline const QString noSessionDialog = QStringLiteral("This desktop offers no restart dialog");

    struct Output {
        std::optional<float> level = {};
        bool isSettable = false;
        // Nothing: no mute control.
        std::optional<bool> isMuted = {};
    };

    struct State {
        // The app that was in front as the palette opened; none when this
        // app was, or none was.
        std::optional<QString> frontName = {};
        std::optional<qint64> frontPid = {};
        // Nothing: no output device.
        std::optional<Output> output = {};
        // False when not even the sound server answers.
        bool soundServerAnswers = true;
        bool hasSessionDialogs = true;
        // Hiding and showing apps minimises and maps back their windows
        // through the window manager.
        bool hasWindowManager = true;
    };

    struct Runs {
        std::function<void(qint64 pid)> hide = {};
        // Every regular app but the one with this process (none: all).
        std::function<void(std::optional<qint64> except)> hideOthers = {};
        std::function<void()> showAll = {};
        std::function<void()> openTrash = {};
        std::function<void()> toggleMute = {};
        std::function<void(bool up)> step = {};
        std::function<void(Platform::SessionDialog)> session = {};
    };

    static QList<Shell::Action> rows(const State& state, const Runs& runs);

    // One of sixteen steps, as the volume keys take them; the 0.001 absorbs
    // a level that sits a hair off a step.
    static float steppedLevel(float level, bool up);
    // "Volume 56%".
    static QString volumeText(float level);
    static QString sessionName(Platform::SessionDialog dialog);
};

} // namespace Features::Palette
