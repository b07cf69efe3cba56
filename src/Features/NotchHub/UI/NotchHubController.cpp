#include "Features/NotchHub/UI/NotchHubController.h"

#include "Base/Log/Log.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/NotchHub/NotchBadgeRule.h"
#include "Features/NotchHub/NotchGeometry.h"
#include "Features/NotchHub/NotchHubSettings.h"
#include "Features/NotchHub/NotchPanelFrame.h"
#include "Features/NotchHub/UI/NotchHubContainerView.h"
#include "Features/NotchHub/UI/NotchHubPanel.h"
#include "Features/NotchHub/UI/NotchHubView.h"
#include "Platform/Desktop/Windows/PillStacking.h"
#include "UI/Overlays/HUD.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace Features::NotchHub {

using Phase = NotchHubPhase;
using Kind = NotchHubMachine::Event::Kind;

NotchHubController::NotchHubController(Environment environment, QObject* parent)
    : QObject(parent)
    , m_environment(std::move(environment))
{
    m_model.onClick = [self = QPointer(this)] {
        if (self)
            self->send(NotchHubMachine::Event::of(Kind::clicked));
    };
    m_model.onOpenShelf = [open = m_environment.openShelf] {
        if (open)
            open();
    };
    m_model.onOpenSettings = [open = m_environment.openSettings] {
        if (open)
            open();
    };
}

NotchHubController::~NotchHubController()
{
    stop();
    // Its views read the model, which goes with this controller.
    m_closing.reset();
}

QWidget* NotchHubController::panel() const
{
    return m_panel.get();
}

void NotchHubController::apply()
{
    const bool on = m_environment.rules.read(NotchHubSettings::enabled);
    if (on && !m_isRunning) {
        start();
        return;
    }
    if (on && m_isRunning)
        evaluateFullScreen();
    else if (!on && m_isRunning)
        stop();
}

void NotchHubController::start()
{
    if (m_isRunning)
        return;
    m_panel = std::make_unique<NotchHubPanel>(m_environment.windows, m_environment.seeThrough());
    auto* container = new NotchHubContainerView(*this, m_panel.get());
    auto* view = new NotchHubView(
        m_model,
        [self = QPointer(this)]() -> QWidget* {
            if (!self || !self->m_environment.expandedContent)
                return nullptr;
            return self->m_environment.expandedContent(self->m_model);
        },
        container);
    auto* fill = new QVBoxLayout(container);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(view);
    auto* panelFill = new QVBoxLayout(m_panel.get());
    panelFill->setContentsMargins(0, 0, 0, 0);
    // The frames come from the phase alone: what the open content needs must
    // not hold the closed pill open.
    panelFill->setSizeConstraint(QLayout::SetNoConstraint);
    panelFill->addWidget(container);
    // The window must exist before it can be stacked.
    m_panel->winId();

    m_spaceStatus = NotchSpaceStatus::joining(m_environment.stacking, quint64(m_panel->winId()));
    m_isRunning = true;
    ++m_run;
    m_machine = {};
    m_model.setPhase(Phase::idle);
    layout();
    observe();
    m_environment.hud.island = [self = QPointer(this)](const QString& text, const QString& symbol, const QColor& tint) {
        return self && self->showBadge(text, symbol, tint);
    };
    evaluateFullScreen();
    Base::Log::notchHub().notice("Notch hub on, {}", Base::pub(m_spaceStatus.logText()));
}

void NotchHubController::stop()
{
    if (!m_isRunning)
        return;
    m_environment.hud.island = {};
    for (const QMetaObject::Connection& connection : std::as_const(m_observers))
        disconnect(connection);
    m_observers.clear();
    m_environment.stacking.follow(false);
    m_panel->hide();
    // Deleted once the event that asked for the stop is over.
    m_closing.reset(m_panel.release());
    QTimer::singleShot(0, this, [this] { m_closing.reset(); });
    m_isRunning = false;
    m_isHiddenForFullScreen = false;
    m_machine.stop();
    m_model.setBadge(std::nullopt);
    m_model.setDropTargeted(false);
    m_model.setPhase(Phase::idle);
    Base::Log::notchHub().notice("Notch hub off");
}

void NotchHubController::layout()
{
    if (!m_isRunning || !m_panel)
        return;
    const QList<NotchScreen> screens = m_environment.screens ? m_environment.screens() : QList<NotchScreen>();
    const std::optional<NotchScreen> chosen = NotchGeometry::chooseScreen(screens);
    if (!chosen) {
        m_panel->hide();
        return;
    }
    m_screen = chosen;
    m_notch = NotchGeometry::notchRect(*chosen);
    m_model.setBandHeight(m_notch.height());
    m_model.setHasNotch(chosen->hasNotch());
    applyFrame();
    if (!m_isHiddenForFullScreen)
        bringToFront();
}

void NotchHubController::applyFrame()
{
    if (!m_panel || !m_screen)
        return;
    const QRectF frame = NotchPanelFrame::frame(m_model.phase(), m_notch, m_screen->frame, m_expandedHeight);
    const QRect placed = NotchScreen::flipped(frame, m_environment.primaryBottom()).toAlignedRect();
    m_panel->setPillRadius(NotchHubView::cornerRadius(m_model.phase(), m_model.bandHeight()));
    if (m_panel->geometry() != placed)
        m_panel->setGeometry(placed);
}

void NotchHubController::bringToFront()
{
    if (!m_panel)
        return;
    if (!m_panel->isVisible())
        m_panel->show();
    m_environment.stacking.raise(quint64(m_panel->winId()));
}

void NotchHubController::observe()
{
    const auto relayout = [this] { layout(); };
    const auto watchScreen = [this, relayout](QScreen* screen) {
        m_observers.append(connect(screen, &QScreen::geometryChanged, this, relayout));
        m_observers.append(connect(screen, &QScreen::availableGeometryChanged, this, relayout));
    };
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        m_observers.append(connect(application, &QGuiApplication::screenAdded, this, [relayout, watchScreen](QScreen* screen) {
            watchScreen(screen);
            relayout();
        }));
        m_observers.append(connect(application, &QGuiApplication::screenRemoved, this, relayout));
        m_observers.append(connect(application, &QGuiApplication::primaryScreenChanged, this, relayout));
        for (QScreen* screen : QGuiApplication::screens())
            watchScreen(screen);
    }
    Platform::PillStacking& stacking = m_environment.stacking;
    // Another window came forward or the desktop changed: above it again.
    const auto judgeAgain = [this] {
        if (m_panel && !m_isHiddenForFullScreen && m_panel->isVisible())
            m_environment.stacking.raise(quint64(m_panel->winId()));
        evaluateFullScreen();
    };
    m_observers.append(connect(&stacking, &Platform::PillStacking::activationChanged, this, judgeAgain));
    m_observers.append(connect(&stacking, &Platform::PillStacking::desktopChanged, this, judgeAgain));
    stacking.follow(true);
}

void NotchHubController::evaluateFullScreen()
{
    if (!m_isRunning)
        return;
    const qint64 generation = ++m_fullScreenCheckGeneration;
    judgeFullScreen();
    QTimer::singleShot(400, this, [this, generation] {
        if (m_fullScreenCheckGeneration == generation)
            judgeFullScreen();
    });
}

void NotchHubController::judgeFullScreen()
{
    if (!m_isRunning || !m_panel || !m_screen)
        return;
    std::optional<bool> covered;
    if (m_environment.rules.read(NotchHubSettings::hidesInFullScreen) && m_environment.frontCovers)
        covered = m_environment.frontCovers(m_screen->rootPixels(m_environment.primaryBottom()));
    if (covered) {
        if (*covered == m_isHiddenForFullScreen)
            return;
        m_isHiddenForFullScreen = *covered;
        if (*covered) {
            send(NotchHubMachine::Event::of(Kind::reset));
            m_panel->hide();
        } else {
            bringToFront();
        }
        Base::Log::notchHub().notice("Notch hub {} a full-screen app",
                                     Base::pub(*covered ? QStringLiteral("hidden for") : QStringLiteral("back after")));
        return;
    }
    if (m_isHiddenForFullScreen) {
        m_isHiddenForFullScreen = false;
        bringToFront();
        Base::Log::notchHub().notice("Notch hub {} a full-screen app", Base::pub(QStringLiteral("back after")));
    }
}

void NotchHubController::send(const NotchHubMachine::Event& event)
{
    const Phase before = m_machine.phase;
    const QList<NotchHubMachine::Effect> effects = m_machine.handle(event);
    for (const NotchHubMachine::Effect& effect : effects) {
        // A start begins the generations at 0 again: a timer of an earlier
        // run must not pass for one of this run.
        QTimer::singleShot(int(std::lround(effect.after * 1000)), this, [this, effect, run = m_run] {
            if (run == m_run && m_isRunning)
                send(NotchHubMachine::Event::fired(effect.timer, effect.generation));
        });
    }
    if (m_machine.phase == before)
        return;
    if (m_machine.phase == Phase::expanded)
        prepareExpanded();
    if (m_machine.phase != Phase::hud)
        m_model.setBadge(std::nullopt);
    m_model.setPhase(m_machine.phase);
    applyFrame();
}

void NotchHubController::prepareExpanded()
{
    if (m_environment.controls)
        m_model.setControls(m_environment.controls(m_environment.rules.read(NotchHubSettings::controls)));
    m_expandedHeight = measureExpanded();
}

double NotchHubController::measureExpanded()
{
    if (!m_environment.expandedContent)
        return m_expandedHeight;
    // Laid out once, thrown away, so the window is sized before it shows.
    const std::unique_ptr<QWidget> content(m_environment.expandedContent(m_model));
    if (!content)
        return m_expandedHeight;
    content->ensurePolished();
    const int width = int(NotchPanelFrame::expandedWidth);
    const int height = content->hasHeightForWidth() ? content->heightForWidth(width) : content->sizeHint().height();
    return std::ceil(double(height));
}

bool NotchHubController::showBadge(const QString& text, const QString& symbol, const QColor& tint)
{
    if (!m_isRunning || !m_environment.rules.read(NotchHubSettings::showsLevelHUD) || m_isHiddenForFullScreen
        || !NotchBadgeRule::isLevelSymbol(symbol) || (m_machine.phase != Phase::idle && m_machine.phase != Phase::hud))
        return false;
    m_model.setBadge(NotchHubModel::Badge{text, symbol, tint});
    send(NotchHubMachine::Event::of(Kind::levelChanged));
    return m_machine.phase == Phase::hud;
}

void NotchHubController::setDropTargeted(bool on)
{
    if (m_model.dropTargeted() == on)
        return;
    m_model.setDropTargeted(on);
    if (m_machine.phase == Phase::expanded) {
        m_expandedHeight = measureExpanded();
        applyFrame();
    }
}

bool NotchHubController::acceptsDrop(const QMimeData& data) const
{
    return m_environment.shelfAccepts && m_environment.shelfAccepts(data);
}

int NotchHubController::acceptDrop(const QMimeData& data)
{
    const int taken = m_environment.addToShelf ? m_environment.addToShelf(data) : 0;
    if (taken > 0)
        Base::Log::shelf().notice("{} item(s) dropped on the notch hub", taken);
    return taken;
}

} // namespace Features::NotchHub
