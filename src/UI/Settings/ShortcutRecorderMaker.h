#pragma once

#include "Core/Shortcuts/GlobalShortcut.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace Core {
class Defaults;
class ShortcutRegistry;
} // namespace Core

namespace Shell {
class Contributions;
class ShortcutSetting;
} // namespace Shell

namespace UI {

// Makes a shortcut recorder for a settings pane, for the owner given (none
// for a setting of its own) and with its label (empty for none). The
// shortcuts feature provides it to every pane through UI::ShortcutRecorders.
using ShortcutRecorderMaker = std::function<QWidget*(
    QWidget* parent, const std::optional<QString>& owner, const QString& label,
    std::function<std::optional<Core::GlobalShortcut>()> read,
    std::function<void(const std::optional<Core::GlobalShortcut>&)> write)>;

// A recorder over one shortcut setting of a pane, under the setting's owner,
// with no label; `changed` runs after each save. The setting lives as long
// as the recorder and is read afresh whenever the recorder reads it, so a
// value something else stored shows. Nothing without a maker.
QWidget* recordShortcut(const ShortcutRecorderMaker& maker, QWidget* parent, Shell::ShortcutSetting setting,
                        const QString& owner, std::function<void()> changed = {});

// A pane's recorder of the shortcut under `key` (or of one entry of the map
// there), registered by `owner`.
using KeyedRecorder = std::function<QWidget*(QWidget* parent, const QString& key, const QString& owner,
                                             const std::optional<QString>& entry)>;

// Recorders over the settings store through Shell::ShortcutSetting; empty
// without a maker.
KeyedRecorder keyedRecorder(ShortcutRecorderMaker maker, Core::Defaults& defaults,
                            const Shell::Contributions& contributions, const Core::ShortcutRegistry& registry);

} // namespace UI
