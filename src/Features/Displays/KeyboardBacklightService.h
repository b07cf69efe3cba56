#pragma once

#include <QObject>

#include <optional>

namespace Platform {
class KeyboardBacklight;
}

namespace Features::Displays {

// The keyboard's light: its level, off and back on to the level it had,
// and steps of a sixteenth. Whether this computer has one is asked once,
// at the first use. The desktop does not say when it holds the light off
// or adjusts it by itself, so neither is ever reported. GUI thread.
class KeyboardBacklightService : public QObject {
    Q_OBJECT
public:
    explicit KeyboardBacklightService(Platform::KeyboardBacklight& light, QObject* parent = nullptr);

    std::optional<float> level() const { return m_level; }
    bool isAvailable();

    void refresh();
    // Clamped to 0...1; read back 0.4 s later.
    void set(float level);
    void toggle();
    // `sixteenths` up (positive) or down.
    void step(int sixteenths);

    // A level above this counts as on.
    static constexpr float onAbove = 0.005f;

signals:
    void levelChanged();

private:
    void publish(std::optional<float> level);

    Platform::KeyboardBacklight& m_light;
    std::optional<bool> m_available;
    std::optional<float> m_level;
    std::optional<float> m_levelBeforeOff;
};

} // namespace Features::Displays
