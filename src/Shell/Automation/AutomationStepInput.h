#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace Shell {

// What one step of a rule hands the feature that carries it out; each kind
// reads its own part and leaves the rest.
struct AutomationStepInput {
    // The app's desktop-file id (app volume), the VPN's id, the layout's id
    // or the script's file name.
    QString id = {};
    // What the person picked it by, for the failure's sentence.
    QString name = {};
    // Volume or brightness, 0 to 100.
    int percent = 0;
    // Dark mode: dark rather than light.
    bool on = true;
    // Keep awake: seconds, or none for until switched off.
    std::optional<qint64> seconds = {};
    // The text pasted, or a script's arguments as typed.
    QString text = {};
};

} // namespace Shell
