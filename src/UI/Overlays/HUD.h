#pragma once

#include "UI/Overlays/HUDTimeline.h"

#include <QColor>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

class QPropertyAnimation;
class QWidget;

namespace Platform {
class OwnWindows;
}

namespace UI {

class HUDPanel;

// The application's one short-lived message overlay: a capsule with a symbol
// and one line of text near the bottom of the screen that holds the pointer,
// held for a moment and then faded out. Every message is also announced to
// assistive technologies. GUI thread only.
class HUD : public QObject {
    Q_OBJECT
public:
    // May take a message over (the notch hub shows it itself); true means taken.
    using Island = std::function<bool(const QString& text, const QString& symbol, const QColor& tint)>;

    explicit HUD(Platform::OwnWindows& windows, HUDTimeline::Durations durations = {}, QObject* parent = nullptr);
    ~HUD() override;

    // The application's overlay; never released, like its window.

    // The tint callers pass for failures and refusals.
    static const QColor errorTint;
    // The tint of ordinary confirmations: the text colour.
    static QColor primaryTint();

    void show(const QString& text, const QString& symbol, const QColor& tint);
    // Speaks the text through assistive technologies, without showing it.
    void announce(const QString& text);

    // Where the overlay's windows are kept out of window lists.
    Platform::OwnWindows& ownWindows() const { return m_windows; }

    // While set, every message is offered to it first.
    Island island;

    // The overlay window; nothing until the first message or announcement.
    QWidget* panel() const;
    const HUDTimeline& timeline() const { return m_timeline; }

private:
    void ensurePanel();
    void place();
    void advance();
    void scheduleNext();
    HUDTimeline::Milliseconds now() const;

    Platform::OwnWindows& m_windows;
    HUDTimeline m_timeline;
    QElapsedTimer m_clock;
    QTimer m_timer;
    std::unique_ptr<HUDPanel> m_panel;
    QPropertyAnimation* m_fade = nullptr;
};

} // namespace UI
