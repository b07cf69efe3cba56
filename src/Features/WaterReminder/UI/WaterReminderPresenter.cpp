#include "Features/WaterReminder/UI/WaterReminderPresenter.h"

#include "Base/Log/Log.h"
#include "Features/WaterReminder/UI/WaterCharacterView.h"
#include "Features/WaterReminder/UI/WaterReminderPanel.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

#include <algorithm>
#include <utility>

namespace Features::WaterReminder {

WaterReminderPresenter::WaterReminderPresenter(Environment environment, QObject* parent)
    : QObject(parent)
    , m_environment(std::move(environment))
{
    m_frameTimer.setInterval(1000 / 60);
    m_frameTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_frameTimer, &QTimer::timeout, this, &WaterReminderPresenter::tick);
    m_clock.start();
}

WaterReminderPresenter::~WaterReminderPresenter()
{
    dismiss();
}

QWidget* WaterReminderPresenter::panel() const
{
    return m_panel;
}

WaterCharacterView* WaterReminderPresenter::view() const
{
    return m_view;
}

QRectF WaterReminderPresenter::visibleFrameUnderPointer()
{
    const QPoint pointer = QCursor::pos();
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->geometry().contains(pointer))
            return QRectF(screen->availableGeometry());
    if (QScreen* primary = QGuiApplication::primaryScreen())
        return QRectF(primary->availableGeometry());
    return QRectF(0, 0, 1440, 900);
}

void WaterReminderPresenter::play(bool preview)
{
    // A showing is never interrupted or restarted.
    if (m_panel)
        return;
    m_preview = preview;
    const bool reduced = m_environment.reducesMotion && m_environment.reducesMotion();
    m_visible = m_environment.visibleFrame ? m_environment.visibleFrame() : visibleFrameUnderPointer();
    m_performance = WaterPerformance(WaterPerformance::durationFor(m_visible.width(), reduced), reduced);
    m_menuIsOpen = false;

    const bool seeThrough = !m_environment.seeThrough || m_environment.seeThrough();
    m_panel = new WaterReminderPanel(m_environment.windows, seeThrough);
    m_view = new WaterCharacterView(m_panel);
    m_view->onClick = [this] { click(); };
    m_view->onDismiss = [this] { sendAway(); };
    m_view->menuProvider = [this] { return makeMenu(); };
    apply(m_performance.currentPose().value_or(WaterCharacterPose()));
    if (ordersFront)
        m_panel->show();
    m_lastTick = double(m_clock.nsecsElapsed()) / 1e9;
    m_frameTimer.start();
    if (m_environment.announce)
        m_environment.announce(QStringLiteral("Time for water"));
    Base::Log::water().notice("Water reminder on screen{}", Base::pub(preview ? QStringLiteral(", as a preview") : QString()));
}

void WaterReminderPresenter::tick()
{
    const double now = double(m_clock.nsecsElapsed()) / 1e9;
    const double step = std::min(now - m_lastTick, longestStep);
    m_lastTick = now;
    advance(step);
}

void WaterReminderPresenter::advance(double seconds)
{
    if (!m_panel || m_menuIsOpen)
        return;
    m_performance.advance(std::clamp(seconds, 0.0, longestStep));
    if (const std::optional<WaterCharacterPose> pose = m_performance.currentPose())
        apply(*pose);
    else
        dismiss();
}

void WaterReminderPresenter::apply(const WaterCharacterPose& pose)
{
    m_pose = pose;
    if (!m_panel || !m_view)
        return;
    const QRect frame = WaterPerformance::panelFrame(m_visible, pose);
    if (m_panel->geometry() != frame) {
        m_panel->setGeometry(frame);
        m_view->setGeometry(QRect(QPoint(0, 0), frame.size()));
    }
    m_view->setPose(pose);
    m_panel->cutTo(m_view->frame());
}

void WaterReminderPresenter::leave(bool celebrates)
{
    if (m_panel)
        m_performance.leave(m_pose, celebrates);
}

void WaterReminderPresenter::click()
{
    if (!m_panel || m_performance.stage() != WaterPerformance::Stage::performing)
        return;
    if (!m_preview && onDrank)
        onDrank();
    leave(true);
}

void WaterReminderPresenter::sendAway()
{
    leave(false);
}

QMenu* WaterReminderPresenter::makeMenu()
{
    auto* menu = new QMenu(m_panel);
    menu->addAction(QStringLiteral("Drank"), this, &WaterReminderPresenter::menuDrank);
    menu->addAction(QStringLiteral("Not Now"), this, &WaterReminderPresenter::menuNotNow);
    menu->addAction(QStringLiteral("Snooze 15 Minutes"), this, &WaterReminderPresenter::menuSnooze);
    menu->addSeparator();
    menu->addAction(QStringLiteral("Water Reminder Settings…"), this, &WaterReminderPresenter::menuSettings);
    connect(menu, &QMenu::aboutToShow, this, &WaterReminderPresenter::menuWillOpen);
    connect(menu, &QMenu::aboutToHide, this, &WaterReminderPresenter::menuDidClose);
    return menu;
}

void WaterReminderPresenter::menuDrank()
{
    click();
}

void WaterReminderPresenter::menuNotNow()
{
    leave(false);
}

void WaterReminderPresenter::menuSnooze()
{
    if (!m_preview && onSnooze)
        onSnooze(snoozeMinutes);
    leave(false);
}

void WaterReminderPresenter::menuSettings()
{
    leave(false);
    if (onOpenSettings)
        onOpenSettings();
}

void WaterReminderPresenter::menuWillOpen()
{
    m_menuIsOpen = true;
}

void WaterReminderPresenter::menuDidClose()
{
    m_menuIsOpen = false;
    // The time the menu was open does not count.
    m_lastTick = double(m_clock.nsecsElapsed()) / 1e9;
}

void WaterReminderPresenter::dismiss()
{
    m_frameTimer.stop();
    if (m_panel) {
        WaterReminderPanel* panel = std::exchange(m_panel, nullptr);
        panel->hide();
        panel->deleteLater();
    }
    m_view = nullptr;
}

} // namespace Features::WaterReminder
