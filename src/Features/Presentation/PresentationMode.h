#pragma once

#include "Base/Result.h"
#include "Features/Presentation/PresentationSettings.h"
#include "Shell/Services/PresentationState.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace Features::Presentation {

// Readies the screen for showing it to others with one switch, recording
// what it changed, and puts those things back in reverse order when switched
// off; lent to other features as their `Shell::PresentationState`. GUI thread.
class PresentationMode : public QObject, public Shell::PresentationState {
    Q_OBJECT
public:
    // What it changes, lent by the features and hosts that own those things.
    struct Surroundings {
        std::function<void()> coverDesktop;
        std::function<void()> uncoverDesktop;
        std::function<bool()> isKeptAwake;
        // Fails when nothing here keeps the computer awake.
        std::function<Base::Result<void>()> keepAwake;
        std::function<void()> stopKeepingAwake;
        std::function<bool()> isRecordingClipboard;
        std::function<void(bool paused)> pauseClipboard;
        std::function<void(const QString& name)> runShortcut;
        std::function<void(const QString& text, const QString& symbol)> showOverlay;
        // Says in one sentence, in the overlay's error tint, why it did not start.
        std::function<void(const QString& sentence)> showFailure;
    };

    static inline const QString notKeptAwake =
        QStringLiteral("Presentation mode did not start: nothing on this computer can keep the screen on.");

    PresentationMode(Core::Defaults& defaults, Surroundings surroundings, QObject* parent = nullptr);

    bool isOn() const { return m_on; }
    bool isPresenting() const override { return m_on; }
    // Stays off, with what it changed put back, when the screen cannot be
    // kept on while it is asked to be.
    void start();
    void stop();
    void toggle();

signals:
    void changed();

private:
    void undoAll();

    PresentationSettings m_settings;
    Surroundings m_surroundings;
    QList<std::function<void()>> m_undo;
    bool m_on = false;
};

} // namespace Features::Presentation
