#pragma once

#include "Core/Settings/Setting.h"
#include "Shell/Controls/Control.h"

#include <QString>

#include <functional>
#include <optional>

namespace Core {
class Defaults;
class SettingsRules;
class ShortcutRegistry;
} // namespace Core

namespace Platform {
class PermissionProbe;
}

namespace Shell {

class Contributions;

// The three kinds of switch most features bring, so that each feature
// states only its texts, its setting and what applies it.
class ControlSwitches {
public:
    // A switch's own words.
    struct Texts {
        QString id;
        QString title;
        QString summary;
        QString symbol;
        bool inPalette = true;
    };

    // A switch with its words only, for one that reads and sets itself.
    static Control plain(Texts texts);

    // Reads and writes one declared Boolean setting, then `apply`s the new
    // value (runs the launcher's reconcile, or tells the service).
    struct Setting {
        Core::SettingsRules& rules;
        Core::Setting<bool> setting;
        std::function<void(bool)> apply = {};
        std::optional<QString> requirement = {};
        std::optional<SettingsPane> fixPane = {};
    };
    static Control settings(Texts texts, Setting setting);

    // On while a shortcut is stored under `key` (a value that does not
    // decode counts as none). Off removes it and has `owner` register again;
    // on does nothing, as a shortcut is given by recording one in `fixPane`,
    // which is named only while none is stored.
    struct Shortcut {
        Core::Defaults& defaults;
        const Contributions& contributions;
        const Core::ShortcutRegistry& registry;
        QString key;
        QString owner;
        std::optional<SettingsPane> fixPane = {};
        // Missing Accessibility comes first, at all times, and then no pane
        // fixes it.
        bool needsAccessibility = false;
        bool accessibilityTrusted = true;
        // A stored shortcut that its owner could not bind says so.
        bool reportsTaken = false;
    };
    static Control shortcut(Texts texts, Shortcut shortcut);

    // A change to the person's input. Its requirement is `unavailable` when
    // given; else, while it reads on, `missingPermission` when `permitted`
    // is false at build. Switching it on saves it even without the
    // permission, then offers that permission, then runs `apply` (the
    // launcher's reconcile).
    struct Input {
        Core::SettingsRules& rules;
        Core::Setting<bool> setting;
        std::function<bool()> permitted;
        std::function<void()> offerPermission = {};
        std::function<void()> apply = {};
        std::optional<QString> unavailable = {};
        std::optional<SettingsPane> fixPane = {};
        // The Accessibility text unless the switch's pipeline has its own.
        QString missingPermission = {};
    };
    static Control input(Texts texts, Input input);

    // Accessibility, as Platform::PermissionProbe reports it now.
    static std::function<bool()> accessibility(Platform::PermissionProbe& probe);
};

} // namespace Shell
