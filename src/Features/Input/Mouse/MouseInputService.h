#pragma once

#include "Core/InputTap/InputConsumer.h"
#include "Features/Input/Mouse/FingerState.h"
#include "Features/Input/Mouse/MouseConfiguration.h"

#include <QMetaObject>
#include <QObject>

#include <optional>

namespace Core {
class Defaults;
class InputTapService;
} // namespace Core

namespace Platform {
class PointerAcceleration;
}

namespace Features::Input {

class MouseAcceleration;
class MultitouchFingers;
class TouchpadMiddleClick;

// Turns the mouse settings into consumers under the owner "mouse" and
// switches pointer acceleration off and back. GUI thread only.
class MouseInputService : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        Core::Defaults& defaults;
        Core::InputTapService& taps;
        MouseAcceleration& acceleration;
        Platform::PointerAcceleration& pointers;
        MultitouchFingers& fingers;
        TouchpadMiddleClick& middleClick;
    };

    static inline const QString owner = QStringLiteral("mouse");
    static constexpr int reapplyAfterAttachMilliseconds = 1000;

    explicit MouseInputService(Dependencies dependencies);
    ~MouseInputService() override;

    void apply();
    void stop();
    void turnOffAll();
    // A mouse change that needs the input tap is on; acceleration and the
    // middle click need none.
    bool tapFeaturesOn() const;
    bool accelerationOff() const;

    const std::optional<MouseConfiguration>& applied() const { return m_applied; }
    bool watchesMice() const { return bool(m_attachWatch); }
    Core::InputConsumers consumers(const FingerSource& fingers) const;

private:
    void holdFingersAsNeeded();
    void watchForMice();
    void stopWatchingMice();

    Dependencies m_dependencies;
    std::optional<MouseConfiguration> m_applied;
    bool m_fingersHeld = false;
    QMetaObject::Connection m_attachWatch;
};

} // namespace Features::Input
