#include "Features/Shortcuts/ShortcutCatalogue.h"

#include "Core/Settings/Defaults.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Features/Shortcuts/ActionShortcutStore.h"
#include "Shell/Settings/ShortcutSetting.h"

#include <array>

namespace Features::Shortcuts {

namespace {

using Core::GlobalShortcut;

struct WindowPositionName {
    const char* rawValue;
    const char* title;
};

// The window positions in their declared order, less `maximise`, which has
// a row of its own.
constexpr std::array<WindowPositionName, 14> windowPositions{{
    {"leftHalf", "Left half"},
    {"rightHalf", "Right half"},
    {"topHalf", "Top half"},
    {"bottomHalf", "Bottom half"},
    {"topLeft", "Top left"},
    {"topRight", "Top right"},
    {"bottomLeft", "Bottom left"},
    {"bottomRight", "Bottom right"},
    {"leftThird", "Left third"},
    {"centreThird", "Centre third"},
    {"rightThird", "Right third"},
    {"leftTwoThirds", "Left two thirds"},
    {"rightTwoThirds", "Right two thirds"},
    {"centre", "Centre"},
}};

QString everyWordCapitalised(const QString& title)
{
    QStringList words = title.split(u' ');
    for (QString& word : words)
        if (!word.isEmpty())
            word = word.left(1).toUpper() + word.mid(1).toLower();
    return words.join(u' ');
}

} // namespace

const QString ShortcutCatalogue::actionOwnerPrefix = QStringLiteral("action.");

ShortcutCatalogue::ShortcutCatalogue(Collaborators collaborators)
    : m_collaborators(std::move(collaborators))
{
}

ShortcutEntry ShortcutCatalogue::keyEntry(const QString& id, const QString& group, const QString& title,
                                          const QString& name, const QString& pane, const QString& key) const
{
    Core::Defaults& defaults = m_collaborators.defaults;
    auto registerAgain = m_collaborators.registerAgain;
    return {id, group, title, name, pane, [&defaults, key] { return Shell::ShortcutSetting::stored(defaults, key); },
            [&defaults, key, id, registerAgain](const std::optional<GlobalShortcut>& shortcut) {
                Shell::ShortcutSetting::store(defaults, key, std::nullopt, shortcut);
                registerAgain(id);
            }};
}

ShortcutEntry ShortcutCatalogue::mapEntry(const QString& id, const QString& title, const QString& name,
                                          const QString& key, const QString& member) const
{
    Core::Defaults& defaults = m_collaborators.defaults;
    auto registerAgain = m_collaborators.registerAgain;
    return {id, QStringLiteral("Windows"), title, name, QStringLiteral("windows"),
            [&defaults, key, member] { return Shell::ShortcutSetting::stored(defaults, key, member); },
            [&defaults, key, member, id, registerAgain](const std::optional<GlobalShortcut>& shortcut) {
                Shell::ShortcutSetting::store(defaults, key, member, shortcut);
                registerAgain(id);
            }};
}

QList<ShortcutEntry> ShortcutCatalogue::entries() const
{
    Core::Defaults& defaults = m_collaborators.defaults;
    auto registerAgain = m_collaborators.registerAgain;
    const auto key = [this](const char* id, const char* group, const char* title, const char* name, const char* pane,
                            const char* settingsKey) {
        return keyEntry(QString::fromUtf8(id), QString::fromUtf8(group), QString::fromUtf8(title),
                        QString::fromUtf8(name), QString::fromUtf8(pane), QString::fromUtf8(settingsKey));
    };

    QList<ShortcutEntry> entries;
    entries.reserve(40);
    entries.append({QStringLiteral("commandPaletteShortcut"), QStringLiteral("Command Palette"),
                    QStringLiteral("Open the Command Palette"), QStringLiteral("Command Palette"),
                    QStringLiteral("commandPalette"), [&defaults] { return defaults.commandPaletteShortcut(); },
                    [&defaults, registerAgain](const std::optional<GlobalShortcut>& shortcut) {
                        defaults.setCommandPaletteShortcut(shortcut);
                        registerAgain(QStringLiteral("commandPaletteShortcut"));
                    }});
    entries.append(key("selectionActionsShortcut", "Command Palette", "Act on the selection", "Act on the Selection",
                       "commandPalette", "palette.selectionShortcut"));
    entries.append(key("hubShortcut", "Hub", "Show the Hub", "Hub", "hub", "hub.shortcut"));
    entries.append(key("radialMenuShortcut", "Radial Menu", "Open the radial menu", "Radial Menu", "radialMenu",
                       "radial.shortcut"));
    entries.append(key("clipboardPanelShortcut", "Clipboard History", "Open the panel", "Clipboard History",
                       "clipboard", "clipboard.panelShortcut"));
    entries.append(key("clipboardPlainTextPasteShortcut", "Clipboard History", "Paste as plain text",
                       "Paste as Plain Text", "clipboard", "clipboard.plainTextPasteShortcut"));
    entries.append(key("captureAreaShortcut", "Screenshots", "Screenshot an area", "Area Screenshot", "screenshots",
                       "capture.areaShortcut"));
    entries.append(key("captureWindowShortcut", "Screenshots", "Screenshot a window", "Window Screenshot",
                       "screenshots", "capture.windowShortcut"));
    entries.append(key("captureScreenShortcut", "Screenshots", "Screenshot the screen", "Screen Screenshot",
                       "screenshots", "capture.screenShortcut"));
    entries.append(key("captureRecordShortcut", "Screenshots", "Record the screen", "Screen Recording", "screenshots",
                       "capture.recordShortcut"));
    entries.append(key("captureScrollingShortcut", "Screenshots", "Scrolling screenshot", "Scrolling Screenshot",
                       "screenshots", "capture.scrollingShortcut"));
    entries.append(key("maximiseWindowShortcut", "Windows", "Fill the screen", "Fill the Screen", "windows",
                       "windows.maximiseShortcut"));
    for (const WindowPositionName& position : windowPositions) {
        const QString title = QString::fromUtf8(position.title);
        entries.append(mapEntry(QStringLiteral("windowPositionShortcuts.") + QString::fromUtf8(position.rawValue),
                                title, everyWordCapitalised(title), QStringLiteral("windows.positionShortcuts"),
                                QString::fromUtf8(position.rawValue)));
    }
    entries.append(
        key("windowRestoreShortcut", "Windows", "Put back", "Put Back", "windows", "windows.restoreShortcut"));
    entries.append(mapEntry(QStringLiteral("windowDisplayShortcuts.next"), QStringLiteral("Move to the next display"),
                            QStringLiteral("Next Display"), QStringLiteral("windows.displayShortcuts"),
                            QStringLiteral("next")));
    entries.append(mapEntry(QStringLiteral("windowDisplayShortcuts.previous"),
                            QStringLiteral("Move to the previous display"), QStringLiteral("Previous Display"),
                            QStringLiteral("windows.displayShortcuts"), QStringLiteral("previous")));
    entries.append(key("switcherShortcut", "Windows", "Open the app switcher", "App Switcher", "appsAndDock",
                       "switcher.shortcut"));
    entries.append(key("shelfShortcut", "Shelf", "Show the Shelf", "Shelf", "shelf", "shelf.shortcut"));
    entries.append(key("scratchpadShortcut", "Scratchpad", "Open the scratchpad", "Scratchpad", "shelf",
                       "scratchpad.shortcut"));
    entries.append({QStringLiteral("outputDeviceCycleShortcut"), QStringLiteral("Sound"),
                    QStringLiteral("Next output device"), QStringLiteral("Next Output Device"), QStringLiteral("sound"),
                    [&defaults] { return defaults.outputDeviceCycleShortcut(); },
                    [&defaults, registerAgain](const std::optional<GlobalShortcut>& shortcut) {
                        defaults.setOutputDeviceCycleShortcut(shortcut);
                        registerAgain(QStringLiteral("outputDeviceCycleShortcut"));
                    }});
    entries.append(key("microphoneMuteShortcut", "Sound", "Mute the microphone", "Mute the Microphone", "sound",
                       "mixer.microphoneMuteShortcut"));
    entries.append(key("brightnessUpShortcut", "Brightness", "Brighter", "Brighter", "displays",
                       "displays.brightnessUpShortcut"));
    entries.append(key("brightnessDownShortcut", "Brightness", "Dimmer", "Dimmer", "displays",
                       "displays.brightnessDownShortcut"));
    entries.append(key("displaysOnShortcut", "Displays", "Turn all displays back on", "Turn All Displays Back On",
                       "displays", "displays.allOnShortcut"));
    entries.append(key("keyboardCleaningShortcut", "Keyboard Cleaning", "Cleaning shortcut", "Keyboard Cleaning",
                       "keyboard", "keyboardCleaning.shortcut"));
    entries.append(key("presentationShortcut", "Presentation Mode", "Start or stop presenting", "Presentation Mode",
                       "presentation", "presentation.shortcut"));
    entries.append(key("menuBarRevealShortcut", "Menu Bar", "Show or hide hidden icons", "Hidden Menu Bar Icons",
                       "menuBar", "menuBarSections.shortcut"));
    return entries;
}

std::optional<ShortcutEntry> ShortcutCatalogue::entry(const QString& id) const
{
    for (ShortcutEntry& entry : entries())
        if (entry.id == id)
            return std::move(entry);
    return std::nullopt;
}

QList<ShortcutCatalogue::Assignment> ShortcutCatalogue::assigned() const
{
    QList<Assignment> pairs;
    for (const ShortcutEntry& entry : entries())
        if (const auto shortcut = entry.read())
            pairs.append({entry.id, *shortcut});
    for (const ActionShortcutBinding& binding : m_collaborators.actions.bindings())
        pairs.append({actionOwnerPrefix + binding.actionID, binding.shortcut});
    return pairs;
}

std::optional<QString> ShortcutCatalogue::conflict(const GlobalShortcut& shortcut,
                                                   const std::optional<QString>& excluding,
                                                   const std::optional<GlobalShortcut>& current) const
{
    if (!excluding && current == shortcut)
        return std::nullopt;
    for (const Assignment& pair : assigned())
        if (pair.shortcut == shortcut && pair.owner != excluding)
            return pair.owner;
    return std::nullopt;
}

ShortcutState ShortcutCatalogue::state(const QString& owner, const std::optional<GlobalShortcut>& shortcut) const
{
    using Kind = ShortcutState::Kind;
    if (!shortcut)
        return ShortcutState::of(Kind::unset);
    const auto record = m_collaborators.registry.record(owner);
    if (record && record->shortcut == *shortcut) {
        switch (record->status.kind) {
        case Core::ShortcutRegistry::Status::Kind::active:
            return ShortcutState::of(m_collaborators.isSystemShortcut(*shortcut) ? Kind::system : Kind::fine);
        case Core::ShortcutRegistry::Status::Kind::taken: return ShortcutState::of(Kind::taken);
        case Core::ShortcutRegistry::Status::Kind::duplicate:
            return ShortcutState::duplicate(displayName(record->status.duplicateOf));
        }
    }
    if (const auto holder = m_collaborators.registry.holder(*shortcut, owner))
        return ShortcutState::duplicate(displayName(*holder));
    for (const Assignment& pair : assigned())
        if (pair.shortcut == *shortcut && pair.owner != owner)
            return ShortcutState::duplicate(displayName(pair.owner));
    return ShortcutState::of(Kind::idle);
}

ShortcutState ShortcutCatalogue::unownedState(const std::optional<GlobalShortcut>& shortcut) const
{
    if (!shortcut)
        return ShortcutState::of(ShortcutState::Kind::unset);
    QStringList owners;
    for (const Assignment& pair : assigned())
        if (pair.shortcut == *shortcut)
            owners.append(pair.owner);
    if (owners.isEmpty())
        return ShortcutState::of(ShortcutState::Kind::idle);
    if (owners.size() == 1)
        return state(owners.first(), shortcut);
    QStringList names;
    for (const QString& owner : owners)
        names.append(displayName(owner));
    return ShortcutState::duplicate(names.join(QStringLiteral(" and ")));
}

QString ShortcutCatalogue::displayName(const QString& owner) const
{
    if (owner.startsWith(actionOwnerPrefix)) {
        const auto binding = m_collaborators.actions.binding(owner.mid(actionOwnerPrefix.size()));
        return binding ? binding->title : QStringLiteral("a palette action");
    }
    const auto found = entry(owner);
    return found ? found->name : owner;
}

QList<ReservedShortcut> ShortcutCatalogue::reserved() const
{
    QList<ReservedShortcut> list;
    for (const ShortcutEntry& entry : entries())
        if (const auto shortcut = entry.read())
            list.append({entry.name, *shortcut});
    return list;
}

} // namespace Features::Shortcuts
