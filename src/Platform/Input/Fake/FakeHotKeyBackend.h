#pragma once

#include "Platform/Input/HotKeys/HotKeyBackend.h"

#include <QList>
#include <QMap>
#include <QSet>

namespace Platform::Fake {

// Hot keys held in memory. Tests mark combinations as held by other programs,
// switch the desktop off, and press hot keys by id.
class FakeHotKeyBackend : public HotKeyBackend {
public:
    // The error code a refused combination gives.
    static constexpr int refused = 10;

    struct Combination {
        uint32_t keyCode = 0;
        uint32_t carbonModifiers = 0;
        bool operator==(const Combination&) const = default;
    };

    bool installPressHandler(PressHandler handler) override;
    int grab(uint32_t id, uint32_t keyCode, uint32_t carbonModifiers) override;
    void release(uint32_t id) override;

    void setAvailable(bool available) { m_available = available; }
    void holdElsewhere(uint32_t keyCode, uint32_t carbonModifiers);
    void stopHoldingElsewhere(uint32_t keyCode, uint32_t carbonModifiers);

    // Delivers a press of the hot key grabbed under this id, as the desktop
    // would; false when nobody receives presses.
    bool press(uint32_t id);

    bool isGrabbed(uint32_t keyCode, uint32_t carbonModifiers) const;
    QList<uint32_t> grabbedIds() const { return m_grabs.keys(); }
    int grabAttempts() const { return m_grabAttempts; }
    int handlerInstallAttempts() const { return m_installAttempts; }

private:
    bool m_available = true;
    PressHandler m_handler;
    QMap<uint32_t, Combination> m_grabs;
    QList<Combination> m_heldElsewhere;
    int m_grabAttempts = 0;
    int m_installAttempts = 0;
};

} // namespace Platform::Fake
