#pragma once

#include "Core/Shortcuts/HotKeyRegistering.h"

#include <QObject>

#include <map>

namespace Platform {
class HotKeyBackend;
}

namespace Core {

// The one owner of the desktop's hot keys. Presses are handed on through the
// event loop, so a feature's handler never runs inside the backend's callback
// and a hot key removed in between stays silent. GUI thread only.
class HotKeyCenter : public QObject, public HotKeyRegistering {
    Q_OBJECT
public:
    explicit HotKeyCenter(Platform::HotKeyBackend& backend, QObject* parent = nullptr);

    std::optional<uint32_t> registerShortcut(const GlobalShortcut& shortcut, std::function<void()> handler) override;
    void unregister(uint32_t id) override;

    // Takes every live hot key out of the desktop while a new shortcut is
    // recorded. Suspensions are counted: with two recorders open the keys
    // stay out until both have resumed.
    void suspendAll();
    // Ends one suspension; the last brings the suspended hot keys back under
    // their old ids, and one that cannot be had again is dropped.
    void resumeAll();
    bool isSuspended() const { return m_suspensions > 0; }

private:
    struct Registration {
        GlobalShortcut shortcut;
        std::function<void()> handler;
    };

    bool grab(uint32_t id, const GlobalShortcut& shortcut);
    void pressed(uint32_t id);
    void runHandler(uint32_t id);

    Platform::HotKeyBackend& m_backend;
    std::map<uint32_t, Registration> m_registrations;
    std::map<uint32_t, Registration> m_suspended;
    uint32_t m_nextID = 1;
    bool m_pressHandlerInstalled = false;
    int m_suspensions = 0;
};

} // namespace Core
