#pragma once

#include "Shell/Settings/IgnoredApp.h"
#include "Features/Input/Mouse/MouseTrigger.h"

#include <QList>
#include <QObject>

#include <functional>
#include <optional>

namespace Core {
class Defaults;
struct GlobalShortcut;
template <typename T> struct Setting;
} // namespace Core

namespace Features::Input {

// The Mouse pane's settings: each value is read when the model is made and
// stored at once on every assignment, then the launcher reconciles.
// Switching on a change that needs the input devices without access offers
// it. The button shortcuts are read from the store at every read. GUI
// thread only.
class MouseSettingsModel : public QObject {
    Q_OBJECT
public:
    struct Surroundings {
        Core::Defaults& defaults;
        std::function<void()> reconcile = {};
        std::function<bool()> permitted = {};
        std::function<void()> offerAccess = {};
        std::function<QString(const QString&)> nameOf = {};
    };

    explicit MouseSettingsModel(Surroundings surroundings, QObject* parent = nullptr);

    bool invertScroll() const { return m_invertScroll; }
    bool linearScroll() const { return m_linearScroll; }
    int linearLines() const { return m_linearLines; }
    bool smoothScroll() const { return m_smoothScroll; }
    bool accelerationOff() const { return m_accelerationOff; }
    bool sideButtons() const { return m_sideButtons; }
    const QList<Shell::IgnoredApp>& excludedApps() const { return m_excludedApps; }
    bool middleClick() const { return m_middleClick; }
    bool shortcutsOn() const { return m_shortcutsOn; }
    bool clickFilter() const { return m_clickFilter; }
    int clickFilterMilliseconds() const { return m_clickFilterMilliseconds; }

    void setInvertScroll(bool on);
    void setLinearScroll(bool on);
    void setLinearLines(int lines);
    void setSmoothScroll(bool on);
    void setAccelerationOff(bool on);
    void setSideButtons(bool on);
    void setExcludedApps(const QList<Shell::IgnoredApp>& apps);
    void setMiddleClick(bool on);
    void setShortcutsOn(bool on);
    void setClickFilter(bool on);
    void setClickFilterMilliseconds(int milliseconds);

    // The stored shortcut of a trigger, read afresh; none removes it.
    std::optional<Core::GlobalShortcut> shortcut(MouseTrigger trigger) const;
    void setShortcut(MouseTrigger trigger, const std::optional<Core::GlobalShortcut>& shortcut);
    // Adds an app to the side buttons' exclusions, sorted by name; an app
    // already listed changes nothing.
    void addExcludedApp(const QString& desktopID);
    // Reads the eight switches again, storing nothing.
    void reload();

signals:
    void changed();

private:
    void setTapSwitch(bool& member, const Core::Setting<bool>& setting, bool on);

    Surroundings m_surroundings;
    bool m_invertScroll = false;
    bool m_linearScroll = false;
    int m_linearLines = 3;
    bool m_smoothScroll = false;
    bool m_accelerationOff = false;
    bool m_sideButtons = false;
    QList<Shell::IgnoredApp> m_excludedApps;
    bool m_middleClick = false;
    bool m_shortcutsOn = false;
    bool m_clickFilter = false;
    int m_clickFilterMilliseconds = 60;
    bool m_reloading = false;
};

} // namespace Features::Input
