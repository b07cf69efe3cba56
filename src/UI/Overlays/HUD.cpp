#include "UI/Overlays/HUD.h"

#include "UI/Overlays/HUDPanel.h"
#include "UI/Overlays/HUDPlacement.h"
#include "UI/Overlays/OverlayScreens.h"

#include <QAccessible>
#include <QCursor>
#include <QGuiApplication>
#include <QPalette>
#include <QPropertyAnimation>
#include <QScreen>

namespace UI {

const QColor HUD::errorTint = QColor(255, 140, 0);

HUD::HUD(Platform::OwnWindows& windows, HUDTimeline::Durations durations, QObject* parent)
    : QObject(parent)
    , m_windows(windows)
    , m_timeline(durations)
{
    m_clock.start();
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &HUD::advance);
}

HUD::~HUD() = default;

QColor HUD::primaryTint()
{
    return QGuiApplication::palette().color(QPalette::WindowText);
}

QWidget* HUD::panel() const
{
    return m_panel.get();
}

void HUD::show(const QString& text, const QString& symbol, const QColor& tint)
{
    announce(text);
    if (island && island(text, symbol, tint))
        return;
    ensurePanel();
    m_panel->setMessage(text, symbol, tint);
    place();
    m_timeline.show(now());
    m_fade->stop();
    m_panel->setWindowOpacity(1.0);
    m_panel->show();
    m_panel->raise();
    scheduleNext();
}

void HUD::announce(const QString& text)
{
    ensurePanel();
    m_panel->setAccessibleName(text);
    QAccessibleEvent alert(m_panel.get(), QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void HUD::ensurePanel()
{
    if (m_panel)
        return;
    m_panel = std::make_unique<HUDPanel>(m_windows);
    m_fade = new QPropertyAnimation(m_panel.get(), "windowOpacity", m_panel.get());
    m_fade->setStartValue(1.0);
    m_fade->setEndValue(0.0);
}

void HUD::place()
{
    // Without any screen the panel keeps the frame it had.
    if (const std::optional<QRect> area = OverlayScreens::availableAreaAtPointer())
        m_panel->setGeometry(HUDPlacement::frame(m_panel->sizeHint(), *area));
}

void HUD::advance()
{
    const HUDTimeline::Phase before = m_timeline.phase();
    m_timeline.advance(now());
    const HUDTimeline::Phase after = m_timeline.phase();
    if (after == HUDTimeline::Phase::fading && before != after) {
        m_fade->setDuration(int(m_timeline.durations().fade.count()));
        m_fade->start();
    } else if (after == HUDTimeline::Phase::hidden && before != after) {
        m_fade->stop();
        m_panel->hide();
    }
    scheduleNext();
}

void HUD::scheduleNext()
{
    const std::optional<HUDTimeline::Milliseconds> deadline = m_timeline.nextDeadline();
    if (!deadline) {
        m_timer.stop();
        return;
    }
    m_timer.start(std::max(HUDTimeline::Milliseconds(0), *deadline - now()));
}

HUDTimeline::Milliseconds HUD::now() const
{
    return HUDTimeline::Milliseconds(m_clock.elapsed());
}

} // namespace UI
