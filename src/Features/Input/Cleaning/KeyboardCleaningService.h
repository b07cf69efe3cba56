#pragma once

#include "Shell/Services/KeyboardCleaningState.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace Core {
class Defaults;
class ShortcutRegistry;
} // namespace Core

namespace Features::Input {

class KeyboardEventBlocker;

// Keyboard cleaning: locks every key for a while so the keyboard can be
// wiped, with an overlay on every screen and a countdown that ends it by
// itself; the mouse keeps working. Every way in toggles it. Other features
// ask it as their `Shell::KeyboardCleaningState`. GUI thread only.
class KeyboardCleaningService : public QObject, public Shell::KeyboardCleaningState {
    Q_OBJECT
public:
    // What the service shows through the windows of the feature's UI.
    struct Surroundings {
        std::function<void()> showOverlay = {};
        std::function<void()> hideOverlay = {};
        // The first refusal: offers the device access the lock needs.
        std::function<void()> offerAccess = {};
        // Every later one: explains, in a modal alert, how to give it.
        std::function<void()> explainAccess = {};
    };

    KeyboardCleaningService(Core::Defaults& defaults, Core::ShortcutRegistry& registry, KeyboardEventBlocker& blocker,
                            QObject* parent = nullptr);
    ~KeyboardCleaningService() override;

    void setSurroundings(Surroundings surroundings) { m_surroundings = std::move(surroundings); }

    bool isActive() const { return m_active; }
    bool isCleaning() const override { return m_active; }
    // Whether starting may reach the keyboard devices now.
    bool hasDeviceAccess() const;
    // Swallowed presses as of the last tick of the countdown.
    int blockedKeyCount() const { return m_blockedKeyCount; }
    int secondsRemaining() const { return m_secondsRemaining; }
    const QTimer& countdown() const { return m_countdown; }

    void start();
    void stop();
    // stop() while active, else start().
    void toggle();
    // Binds the stored toggle shortcut again (none stored: none bound).
    void registerShortcut();
    // One second of the countdown; the timer calls it.
    void tick();

    // How long cleaning lasts for a stored timeout: 90 s when none is above
    // 0, else held within 15...600 and cut to whole seconds.
    static int timeoutSeconds(double stored);

signals:
    // Whether it is active, the count or the time left changed.
    void changed();

private:
    void promptForAccess();

    Core::Defaults& m_defaults;
    Core::ShortcutRegistry& m_registry;
    KeyboardEventBlocker& m_blocker;
    Surroundings m_surroundings;
    bool m_active = false;
    int m_blockedKeyCount = 0;
    int m_secondsRemaining = 0;
    QTimer m_countdown;
    std::optional<uint32_t> m_shortcutID;
};

} // namespace Features::Input
