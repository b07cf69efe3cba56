#include "UI/Overlays/HoldRingHUD.h"

#include "UI/Overlays/HUD.h"
#include "UI/Overlays/HUDPlacement.h"
#include "UI/Overlays/HoldRingPanel.h"
#include "UI/Overlays/OverlayScreens.h"

namespace UI {

namespace {
constexpr int ringFrameMilliseconds = 16;
} // namespace

HoldRingHUD::HoldRingHUD(HUD& hud, Clock clock, QObject* parent)
    : QObject(parent)
    , m_hud(hud)
    , m_clock(std::move(clock))
{
    m_frames.setInterval(ringFrameMilliseconds);
    connect(&m_frames, &QTimer::timeout, this, &HoldRingHUD::refresh);
}

HoldRingHUD::~HoldRingHUD() = default;

QWidget* HoldRingHUD::panel() const
{
    return m_panel.get();
}

double HoldRingHUD::progress() const
{
    return m_model.progress(m_clock());
}

void HoldRingHUD::show(const QString& text, double seconds)
{
    m_hud.announce(text);
    if (!m_panel)
        m_panel = std::make_unique<HoldRingPanel>(m_hud.ownWindows());
    m_model.show(text, seconds, m_clock());
    m_panel->setText(text);
    m_panel->setProgress(0.0);
    place();
    m_panel->setWindowOpacity(1.0);
    m_panel->show();
    m_panel->raise();
    // The first frame draws the empty ring; filling starts from the next.
    m_frames.start();
}

void HoldRingHUD::hide()
{
    m_frames.stop();
    if (m_panel)
        m_panel->hide();
}

void HoldRingHUD::refresh()
{
    if (!m_panel || !m_panel->isVisible()) {
        m_frames.stop();
        return;
    }
    const HoldRingModel::Clock::time_point now = m_clock();
    m_panel->setProgress(m_model.progress(now));
    if (m_model.isFull(now))
        m_frames.stop();
}

void HoldRingHUD::place()
{
    // Without any screen the panel keeps the frame it had.
    if (const std::optional<QRect> area = OverlayScreens::availableAreaAtPointer())
        m_panel->setGeometry(HUDPlacement::frame(m_panel->sizeHint(), *area));
}

} // namespace UI
