#pragma once

#include "Core/Shortcuts/GlobalShortcut.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace UI {

// Makes a shortcut recorder for a settings pane, for the owner given (none
// for a setting of its own) and with its label (empty for none). The
// shortcuts feature lends it to the panes of other features.
using ShortcutRecorderMaker = std::function<QWidget*(
    QWidget* parent, const std::optional<QString>& owner, const QString& label,
    std::function<std::optional<Core::GlobalShortcut>()> read,
    std::function<void(const std::optional<Core::GlobalShortcut>&)> write)>;

} // namespace UI
