#pragma once

#include "Core/Applications/LaunchableApp.h"
#include "Shell/Automation/AutomationChoice.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace Features::Automation {

// The live lists the editors pick from, brought by the features that own
// them and read afresh each time an editor is built. A list no one brought
// is empty.
struct AutomationEditorSources {
    // An entry of a list: what the step stores and what it shows.
    using Choice = Shell::AutomationChoice;

    std::function<QList<Core::LaunchableApp>()> apps = {};
    std::function<QStringList()> displays = {};
    std::function<bool()> networkNamesReadable = {};
    std::function<std::optional<QString>()> currentNetwork = {};
    std::function<QList<Choice>()> outputDevices = {};
    // The VPN connections as last read.
    std::function<QList<Choice>()> vpns = {};
    // Has the connections read again (the VPN list everywhere takes the
    // answer) and calls `arrived` within `context`'s life each time they
    // change, the reply to this request included.
    std::function<void(QObject* context, std::function<void()> arrived)> refreshVpns = {};
    std::function<QList<Choice>()> layouts = {};
    // id: the file name; name: the script's title.
    std::function<QList<Choice>()> scripts = {};
};

} // namespace Features::Automation
