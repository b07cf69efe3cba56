#pragma once

#include "Core/Settings/Defaults.h"
#include "Core/Shortcuts/HotKeyCenter.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Core/Shortcuts/SystemShortcuts.h"
#include "Features/Shortcuts/ActionShortcutStore.h"
#include "Features/Shortcuts/ActionShortcuts.h"
#include "Features/Shortcuts/ShortcutCatalogue.h"
#include "Platform/Input/Fake/FakeHotKeyBackend.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <QStringList>

#include <utility>

namespace ShortcutsTest {

using Core::GlobalShortcut;

inline GlobalShortcut command(uint32_t keyCode, const char* character, uint32_t more = 0)
{
    return {keyCode, GlobalShortcut::cmdKey | more, QString::fromUtf8(character)};
}

inline const GlobalShortcut commandK = command(40, "k");
inline const GlobalShortcut commandJ = command(38, "j");
inline const GlobalShortcut commandL = command(37, "l");
inline const GlobalShortcut optionCommandT = command(17, "t", GlobalShortcut::optionKey);

// The shortcut services over fakes: settings in memory, hot keys on the fake
// desktop (or on the backend given, made with the arguments given), and
// every outside effect of the action shortcuts written down.
template <typename HotKeys = Platform::Fake::FakeHotKeyBackend> struct RigOn {
    template <typename... Arguments>
    explicit RigOn(Arguments&&... arguments)
        : desktop(std::forward<Arguments>(arguments)...)
    {
    }

    Platform::Fake::FakeUserDefaults settings;
    Core::Defaults defaults{settings};
    HotKeys desktop;
    Core::HotKeyCenter center{desktop};
    Core::ShortcutRegistry registry{center};
    Features::Shortcuts::ActionShortcutStore store{Features::Shortcuts::ActionShortcutStore::Storage::in(settings)};
    QList<GlobalShortcut> systemShortcuts;
    QStringList registeredAgain;
    Features::Shortcuts::ShortcutCatalogue catalogue{{
        .defaults = defaults,
        .registry = registry,
        .actions = store,
        .isSystemShortcut = [this](const GlobalShortcut& shortcut) {
            for (const GlobalShortcut& system : systemShortcuts)
                if (Core::SystemShortcuts::Combination::of(system) == Core::SystemShortcuts::Combination::of(shortcut))
                    return true;
            return false;
        },
        .registerAgain = [this](const QString& owner) { registeredAgain.append(owner); },
    }};

    QList<Shell::Action> rows;
    QStringList events;
    QList<std::pair<int, std::function<void()>>> delayed;
    std::optional<QString> frontmost;
    bool trusted = true;
    QList<std::pair<QString, std::optional<GlobalShortcut>>> windowsOpened;
    Features::Shortcuts::ActionShortcuts::Assign lastAssign;

    Features::Shortcuts::ActionShortcuts shortcuts{{
        .store = store,
        .catalogue = catalogue,
        .catalogueRows = [this] { return rows; },
        .openPaletteWithQuery = [this](const QString& q) { events.append(QStringLiteral("palette query ") + q); },
        .openPaletteForArgument = [this](const Shell::Action& a) {
            events.append(QStringLiteral("palette argument ") + a.id());
        },
        .showMessage = [this](const QString& text, const QString& symbol, bool isError) {
            events.append((isError ? QStringLiteral("error ") : QStringLiteral("message ")) + text + u'|' + symbol);
        },
        .isAccessibilityTrusted = [this] { return trusted; },
        .offerAccessibility = [this](const QString& sentence) { events.append(QStringLiteral("offer ") + sentence); },
        .frontmostApp = [this] { return frontmost; },
        .activateApp = [this](const QString& app) { events.append(QStringLiteral("activate ") + app); },
        .ownAppID = QStringLiteral("tessary"),
        .later = [this](int ms, std::function<void()> work) { delayed.append({ms, std::move(work)}); },
        .openShortcutWindow = [this](const QString& title, const std::optional<GlobalShortcut>& current,
                                     Features::Shortcuts::ActionShortcuts::Assign assign) {
            windowsOpened.append({title, current});
            lastAssign = std::move(assign);
        },
    }};

    // A row whose run is written down as "ran <id>".
    Shell::Action row(const QString& id, const QString& title)
    {
        return Shell::Action({.id = id, .title = title, .symbol = QStringLiteral("star"), .group = {},
                              .run = [this, id] { events.append(QStringLiteral("ran ") + id); }});
    }
};

using Rig = RigOn<>;

} // namespace ShortcutsTest
