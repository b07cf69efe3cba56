#include "Features/Windows/WindowService.h"

#include "Base/Log/Log.h"
#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Features/Windows/WindowGeometry.h"
#include "Features/Windows/WindowsSettings.h"
#include "Platform/Applications/RunningApplications.h"
#include "Platform/Desktop/Windows/WindowSystem.h"

#include <QPointer>

#include <algorithm>

namespace Features::Windows {

namespace {

const QString previousDisplay = QStringLiteral("previous");
const QString nextDisplay = QStringLiteral("next");

QString moveSentence(WindowFailure failure)
{
    switch (failure) {
    case WindowFailure::accessibilityDenied:
        return WindowService::unavailableRequirement + QStringLiteral(", and none is running.");
    case WindowFailure::noFocusedWindow:
        return QStringLiteral("Nothing is in front to move.");
    case WindowFailure::onlyOneDisplay:
        return QStringLiteral("There is only one display.");
    case WindowFailure::windowRefused:
        break;
    }
    return QStringLiteral("That window will not be moved.");
}

QString fillSentence(WindowFailure failure)
{
    switch (failure) {
    case WindowFailure::accessibilityDenied:
        return QStringLiteral(
            "Filling the screen needs a window manager that follows the desktop conventions, and none is running.");
    case WindowFailure::noFocusedWindow:
        return QStringLiteral("Nothing is in front to resize.");
    case WindowFailure::windowRefused:
    case WindowFailure::onlyOneDisplay:
        break;
    }
    return QStringLiteral("That window will not be resized.");
}

Core::GlobalShortcut suggested(uint32_t keyCode, const char* character)
{
    return {keyCode, Core::GlobalShortcut::optionKey | Core::GlobalShortcut::cmdKey, QString::fromUtf8(character)};
}

} // namespace

WindowService::WindowService(const Dependencies& dependencies, QObject* parent)
    : QObject(parent)
    , m_defaults(dependencies.defaults)
    , m_registry(dependencies.registry)
    , m_windows(dependencies.windows)
    , m_running(dependencies.running)
    , m_ownPid(dependencies.ownPid)
    , m_manager(dependencies.windows)
    , m_layouts(dependencies.defaults.rules().read(WindowsSettings::layouts))
{
}

WindowService::~WindowService()
{
    unregisterAll();
}

void WindowService::unregisterAll()
{
    for (uint32_t id : std::as_const(m_ids))
        m_registry.unregister(id);
    m_ids.clear();
}

std::optional<uint32_t> WindowService::bind(const Core::GlobalShortcut& shortcut, const QString& owner,
                                            const QString& title, std::function<void()> handler)
{
    const std::optional<uint32_t> id = m_registry.registerShortcut(shortcut, owner, std::move(handler));
    if (id) {
        m_ids.append(*id);
        return id;
    }
    m_refused.append(title + QStringLiteral(" (") + shortcut.displayString() + QLatin1Char(')'));
    Base::Log::shortcut().error("{} is taken; {} has no shortcut", Base::pub(shortcut.displayString()), Base::pub(title));
    return id;
}

void WindowService::registerShortcuts()
{
    unregisterAll();
    m_refused.clear();
    const QPointer<WindowService> self(this);
    if (const auto fill = m_defaults.shortcut(WindowsSettings::maximiseShortcutKey))
        bind(*fill, maximiseOwner, QStringLiteral("Fill the screen"), [self] {
            if (self)
                self->maximise();
        });
    // In the positions' own order, so which of two equal shortcuts is
    // refused does not change from one launch to the next.
    const QMap<QString, Core::GlobalShortcut> positions = m_defaults.shortcutMap(WindowsSettings::positionShortcutsKey);
    for (WindowPosition position : WindowPositions::all()) {
        const QString name = WindowPositions::rawValue(position);
        if (positions.contains(name))
            bind(positions.value(name), positionOwnerPrefix + name, WindowPositions::title(position), [self, position] {
                if (self)
                    self->move(position);
            });
    }
    const QMap<QString, Core::GlobalShortcut> displays = m_defaults.shortcutMap(WindowsSettings::displayShortcutsKey);
    for (const QString& name : {previousDisplay, nextDisplay}) {
        if (!displays.contains(name))
            continue;
        const int offset = name == previousDisplay ? -1 : 1;
        const QString title = name.at(0).toUpper() + name.mid(1) + QStringLiteral(" display");
        bind(displays.value(name), displayOwnerPrefix + name, title, [self, offset] {
            if (self)
                self->moveToDisplay(offset);
        });
    }
    if (const auto restore = m_defaults.shortcut(WindowsSettings::restoreShortcutKey))
        bind(*restore, restoreOwner, QStringLiteral("Put back"), [self] {
            if (self)
                self->restoreLast();
        });
    emit changed();
}

void WindowService::publish(std::optional<QString> error)
{
    m_lastError = std::move(error);
    emit changed();
}

void WindowService::maximise()
{
    WindowFailure failure{};
    const std::optional<WindowManager::FocusedWindow> focused = m_manager.focusedWindow(failure);
    const WindowOutcome outcome = focused ? m_manager.toggleMaximise(*focused) : WindowOutcome::failed(failure);
    publish(outcome.failure ? std::optional(fillSentence(*outcome.failure)) : std::nullopt);
}

void WindowService::move(WindowPosition position, const std::optional<WindowManager::FocusedWindow>& target)
{
    const WindowOutcome outcome = m_manager.move(position, target);
    publish(outcome.failure ? std::optional(moveSentence(*outcome.failure)) : std::nullopt);
}

void WindowService::moveToDisplay(int offset, const std::optional<WindowManager::FocusedWindow>& target)
{
    const WindowOutcome outcome = m_manager.moveToDisplay(offset, target);
    publish(outcome.failure ? std::optional(moveSentence(*outcome.failure)) : std::nullopt);
}

void WindowService::restoreLast(const std::optional<WindowManager::FocusedWindow>& target)
{
    const WindowOutcome outcome = m_manager.restoreLast(target);
    publish(outcome.failure ? std::optional(moveSentence(*outcome.failure)) : std::nullopt);
}

void WindowService::applySuggestedShortcuts()
{
    const QMap<WindowPosition, Core::GlobalShortcut> table{
        {WindowPosition::leftHalf, suggested(123, "←")},   {WindowPosition::rightHalf, suggested(124, "→")},
        {WindowPosition::topHalf, suggested(126, "↑")},    {WindowPosition::bottomHalf, suggested(125, "↓")},
        {WindowPosition::centre, suggested(8, "c")},
    };
    QMap<QString, Core::GlobalShortcut> positions;
    for (WindowPosition position : WindowPositions::commonlyBound())
        if (table.contains(position))
            positions.insert(WindowPositions::rawValue(position), table.value(position));
    m_defaults.setShortcutMap(positions, WindowsSettings::positionShortcutsKey);
    m_defaults.setShortcut(suggested(36, "↩"), WindowsSettings::maximiseShortcutKey);
    registerShortcuts();
}

void WindowService::clearShortcuts()
{
    m_defaults.setShortcut(std::nullopt, WindowsSettings::maximiseShortcutKey);
    m_defaults.setShortcut(std::nullopt, WindowsSettings::restoreShortcutKey);
    m_defaults.setShortcutMap({}, WindowsSettings::positionShortcutsKey);
    m_defaults.setShortcutMap({}, WindowsSettings::displayShortcutsKey);
    registerShortcuts();
}

bool WindowService::hasAnyShortcut() const
{
    return m_defaults.shortcut(WindowsSettings::maximiseShortcutKey)
        || m_defaults.shortcut(WindowsSettings::restoreShortcutKey)
        || !m_defaults.shortcutMap(WindowsSettings::positionShortcutsKey).isEmpty()
        || !m_defaults.shortcutMap(WindowsSettings::displayShortcutsKey).isEmpty();
}

std::optional<LayoutSlot> WindowService::slotOf(const Platform::RunningApplication& app)
{
    if (!app.isRegular || !app.identifier || app.identifier->isEmpty() || app.pid == m_ownPid)
        return std::nullopt;
    const std::optional<WindowPosition> position = m_manager.snappedPosition(app.pid);
    if (!position)
        return std::nullopt;
    return LayoutSlot{*app.identifier, app.name.value_or(*app.identifier), *position};
}

void WindowService::saveLayouts()
{
    m_defaults.rules().write(WindowsSettings::layouts, m_layouts);
}

void WindowService::captureLayout(const QString& name)
{
    if (!m_windows.isAvailable()) {
        publish(QStringLiteral(
            "Capturing a layout needs a window manager that follows the desktop conventions, and none is running."));
        return;
    }
    // The store keeps twelve: a thirteenth would be gone at the next launch.
    if (m_layouts.size() >= WindowsSettings::layoutLimit) {
        publish(layoutLimitSentence);
        return;
    }
    QList<LayoutSlot> found;
    for (const Platform::RunningApplication& app : m_running.applications())
        if (const std::optional<LayoutSlot> slot = slotOf(app))
            found.append(*slot);
    if (found.isEmpty()) {
        publish(QStringLiteral("No window is in a position worth saving. Snap a few first."));
        return;
    }
    m_layouts.append({QUuid::createUuid(), name, found});
    saveLayouts();
    Base::Log::windows().info("Captured a layout of {} windows", found.size());
    publish(std::nullopt);
}

void WindowService::apply(const WindowLayout& layout)
{
    if (!m_windows.isAvailable()) {
        publish(moveSentence(WindowFailure::accessibilityDenied));
        return;
    }
    QStringList notRunning;
    QStringList notMoved;
    qsizetype moved = 0;
    for (const LayoutSlot& slot : layout.layoutSlots) {
        const QList<Platform::RunningApplication> apps = m_running.applications();
        const auto app = std::ranges::find_if(apps, [&slot](const Platform::RunningApplication& running) {
            return running.identifier == slot.desktopID;
        });
        if (app == apps.end())
            notRunning.append(slot.appName);
        else if (m_manager.move(slot.position, app->pid))
            ++moved;
        else
            notMoved.append(slot.appName);
    }
    QStringList parts;
    if (!notRunning.isEmpty())
        parts.append(QStringLiteral("Not running: ") + notRunning.join(QStringLiteral(", ")));
    if (!notMoved.isEmpty())
        parts.append(QStringLiteral("Could not move: ") + notMoved.join(QStringLiteral(", ")));
    Base::Log::windows().info("Applied layout {}: moved {} window(s)", Base::priv(layout.name), moved);
    publish(parts.isEmpty() ? std::nullopt : std::optional(parts.join(QStringLiteral(". "))));
}

void WindowService::removeLayout(const WindowLayout& layout)
{
    m_layouts.removeIf([&layout](const WindowLayout& kept) { return kept.id == layout.id; });
    saveLayouts();
    emit changed();
}

} // namespace Features::Windows
