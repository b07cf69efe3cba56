#pragma once

#include "Features/Input/Sources/InputSource.h"
#include "Shell/Services/InputSourceState.h"

#include <QObject>

#include <functional>
#include <optional>

namespace Platform {
class InputSources;
}

namespace Features::Input {

// Follows the selected keyboard input source and the enabled ones while
// something needs them (the launcher starts and stops it), gives the
// selected one's short label, and switches between them; other features
// read it as their `Shell::InputSourceState`. GUI thread only.
class InputSourceService : public QObject, public Shell::InputSourceState {
    Q_OBJECT
public:
    explicit InputSourceService(Platform::InputSources& sources, QObject* parent = nullptr);
    ~InputSourceService() override;

    const std::optional<InputSource>& current() const { return m_current; }
    const QList<InputSource>& enabled() const { return m_enabled; }
    bool isRunning() const { return m_running; }
    // Called with the new source when the selection moves to another one.
    std::function<void(const InputSource&)> onChange;

    // Reads the sources and follows changes; nothing while running.
    void start();
    // Stops following; the last sources stay.
    void stop();
    // Reads the enabled and the selected sources again.
    void refresh();
    // The short label of the selected source; nothing without one.
    std::optional<QString> abbreviation() const;
    // The enabled sources as the system lists them now.
    QList<InputSource> enabledSources() const;
    // While running: the selected source's short label and name.
    std::optional<Reading> reading() const override;
    void watch(QObject* context, std::function<void()> changed) override;
    // The selected source as the system says now; nothing when it names none.
    std::optional<InputSource> selectedSource() const;
    // True when the system switched to the enabled source with this id.
    bool select(const QString& id);

signals:
    // The selected or the enabled sources, or whether it runs, changed.
    void changed();

private:
    void sourceChanged();

    Platform::InputSources& m_sources;
    std::optional<InputSource> m_current;
    QList<InputSource> m_enabled;
    bool m_running = false;
};

} // namespace Features::Input
