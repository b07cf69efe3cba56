#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace Base {
class QueuedWork;
}

namespace Platform {
class KeyboardBacklight;
}

namespace Features::Displays {

// The keyboard's light: its level, off and back on to the level it had,
// and steps of a sixteenth. The light is read and set on a queue, since the
// power service may be slow to answer; what shows is the level last read.
// Whether this computer has one is known from the first answer, asked as
// the service is made. The desktop does not say when it holds the light off or
// adjusts it by itself, so neither is ever reported. GUI thread.
class KeyboardBacklightService : public QObject {
    Q_OBJECT
public:
    explicit KeyboardBacklightService(Platform::KeyboardBacklight& light, QObject* parent = nullptr);
    ~KeyboardBacklightService() override;

    std::optional<float> level() const { return m_level; }
    // False until the first answer; asks again while none came.
    bool isAvailable();
    // The service that did not answer the last reading, in a sentence.
    const std::optional<QString>& unanswered() const { return m_unanswered; }

    // Reads the level afresh; `levelChanged` once it is in.
    void refresh();
    // Clamped to 0...1; read back 0.4 s later.
    void set(float level);
    // From the level read afresh.
    void toggle();
    // `sixteenths` up (positive) or down.
    void step(int sixteenths);

    // A level above this counts as on.
    static constexpr float onAbove = 0.005f;

signals:
    // The level, or whether there is a light, changed.
    void levelChanged();

private:
    // Reads on the queue, then runs `then` with the answer taken in.
    void read(std::function<void()> then = {});
    void received(std::optional<double> level);
    void unanswered(const QString& sentence);
    void publish(std::optional<float> level);
    void switchOver();

    Platform::KeyboardBacklight& m_light;
    std::optional<bool> m_available;
    std::optional<float> m_level;
    std::optional<float> m_levelBeforeOff;
    std::optional<QString> m_unanswered;
    // Last, so its work ends before what it reports to goes.
    std::unique_ptr<Base::QueuedWork> m_work;
};

} // namespace Features::Displays
