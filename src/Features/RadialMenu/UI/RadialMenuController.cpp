#include "Features/RadialMenu/UI/RadialMenuController.h"

#include "Base/Log/Log.h"
#include "Core/Shortcuts/GlobalShortcut.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Features/RadialMenu/RadialMenuModel.h"
#include "Features/RadialMenu/RadialMenuStore.h"
#include "Features/RadialMenu/UI/RadialMenuView.h"
#include "Features/RadialMenu/UI/RadialPanel.h"
#include "Platform/Desktop/Windows/FrontmostApplication.h"
#include "Platform/Input/HotKeys/HotKeyModifiers.h"
#include "Platform/Input/Tap/InputTapMaking.h"
#include "Platform/Input/Pointer/PointerReader.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace Features::RadialMenu {

namespace {

constexpr uint32_t heldKinds = Platform::HotKeyModifiers::cmdKey | Platform::HotKeyModifiers::shiftKey
                               | Platform::HotKeyModifiers::optionKey | Platform::HotKeyModifiers::controlKey;
// Where no screen answers.
const QRect fallbackArea(0, 0, 1440, 900);

// Escape with no modifiers, as the stored shortcuts write it.
Core::GlobalShortcut escapeKey()
{
    return {53, 0, QStringLiteral("\x1b")};
}

uint64_t mouseDownMask()
{
    namespace Type = Platform::SystemEventType;
    return (uint64_t(1) << Type::leftMouseDown) | (uint64_t(1) << Type::rightMouseDown)
           | (uint64_t(1) << Type::otherMouseDown);
}

} // namespace

RadialMenuController::RadialMenuController(Collaborators collaborators, RadialMenuModel& model, QObject* parent)
    : QObject(parent)
    , m_collaborators(std::move(collaborators))
    , m_model(model)
{
}

RadialMenuController::~RadialMenuController()
{
    close();
    if (m_shortcutID)
        m_collaborators.registry.unregister(*m_shortcutID);
    m_collaborators.store.apply = {};
    delete m_panel;
}

void RadialMenuController::registerShortcut()
{
    RadialMenuStore& store = m_collaborators.store;
    store.apply = [self = QPointer<RadialMenuController>(this)] {
        if (self)
            self->registerShortcut();
    };
    if (m_shortcutID)
        m_collaborators.registry.unregister(*m_shortcutID);
    m_shortcutID.reset();
    const std::optional<Core::GlobalShortcut> shortcut = store.shortcut();
    if (!shortcut) {
        store.setShortcutIsTaken(false);
        return;
    }
    m_shortcutID = m_collaborators.registry.registerShortcut(*shortcut, shortcutOwner, [this, held = shortcut->carbonModifiers] {
        if (isOpen())
            close();
        else
            open(held & heldKinds);
    });
    store.setShortcutIsTaken(!m_shortcutID);
    if (!m_shortcutID)
        Base::Log::shortcut().error("{} is taken; the radial menu has no shortcut", Base::pub(shortcut->displayString()));
    else
        Base::Log::shortcut().notice("Radial menu shortcut registered: {}", Base::pub(shortcut->displayString()));
}

void RadialMenuController::open(uint32_t heldModifiers)
{
    RadialMenuStore& store = m_collaborators.store;
    if (store.isEmpty()) {
        if (m_collaborators.showHUD)
            m_collaborators.showHUD(emptyMessage, QStringLiteral("circle.dashed"));
        if (m_collaborators.openSettings)
            m_collaborators.openSettings();
        return;
    }
    QElapsedTimer clock;
    clock.start();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const std::optional<Platform::FrontAppSnapshot> front = m_collaborators.frontmost.snapshot(m_collaborators.ownAppID);
    m_previousApp = front ? front->identifier : std::nullopt;
    m_heldModifiers = heldModifiers & heldKinds;

    m_model.load(store.effectiveSlots().mid(0, store.wedgeCount()), store.wedgeCount());
    const std::optional<Platform::PointerReader::Reading> reading = m_collaborators.pointer.read();
    const QPointF rootPointer = reading ? reading->position : QPointF(fallbackArea.center());
    QRect area = m_collaborators.visibleArea ? m_collaborators.visibleArea(rootPointer.toPoint()) : QRect();
    if (area.isEmpty())
        area = fallbackArea;
    const RadialGeometry geometry = m_model.geometry();
    const double radius = geometry.outerRadius + RadialMenuModel::margin;
    const QRectF areaUp(area.left(), -(area.top() + area.height()), area.width(), area.height());
    const QPointF pointer = yUp(rootPointer);

    RadialMenuState state;
    state.geometry = geometry;
    state.centre = RadialGeometry::clampedCentre(pointer, areaUp, radius);
    for (int index = 0; index < geometry.count; ++index)
        state.filled.append(m_model.wedge(index).has_value());
    state.startPointer = pointer;
    const bool held = modifiersHeld(reading ? reading->carbonModifiers : 0);
    state.mode = held ? RadialMenuState::Mode::holding : RadialMenuState::Mode::clicking;
    state.lastActivity = now;
    if (!held) {
        const QPointF offset = pointer - state.centre;
        const double distance = std::hypot(offset.x(), offset.y());
        const std::optional<int> under = geometry.wedge(offset);
        if (distance >= geometry.innerRadius && distance <= geometry.outerRadius && under && state.filled.value(*under))
            state.hovered = under;
    }
    m_state = state;
    m_model.setHovered(state.hovered);
    m_model.setMode(state.mode);

    if (!m_panel)
        makePanel();
    const int side = int(std::lround(2 * radius));
    m_panel->setGeometry(int(std::lround(state.centre.x() - radius)), int(std::lround(-state.centre.y() - radius)), side, side);
    m_panel->show();
    m_panel->raise();

    if (!m_escapeID)
        m_escapeID = m_collaborators.registry.registerShortcut(escapeKey(), escapeOwner, [this] { close(); });
    startWatchingClicks();
    if (!m_timer) {
        m_timer = new QTimer(this);
        m_timer->setInterval(pollIntervalMs);
        connect(m_timer, &QTimer::timeout, this, &RadialMenuController::poll);
    }
    m_timer->start();
    Base::Log::shortcut().notice("Radial menu opened: {} wedges in {} ms", Base::pub(geometry.count),
                                 Base::pub(clock.elapsed()));
}

void RadialMenuController::close()
{
    if (m_timer)
        m_timer->stop();
    if (m_escapeID)
        m_collaborators.registry.unregister(*m_escapeID);
    m_escapeID.reset();
    m_clickTap.reset();
    m_state.reset();
    if (m_panel)
        m_panel->hide();
}

bool RadialMenuController::isPolling() const
{
    return m_timer && m_timer->isActive();
}

void RadialMenuController::poll()
{
    if (!m_state)
        return;
    const std::optional<Platform::PointerReader::Reading> reading = m_collaborators.pointer.read();
    if (!reading)
        return;
    const RadialMenuState::Effect effect =
        m_state->tick(yUp(reading->position), modifiersHeld(reading->carbonModifiers), QDateTime::currentDateTimeUtc());
    m_model.setHovered(m_state->hovered);
    m_model.setMode(m_state->mode);
    handle(effect);
}

void RadialMenuController::clickedAt(QPoint rootPoint)
{
    if (!m_state)
        return;
    handle(m_state->click(yUp(rootPoint), QDateTime::currentDateTimeUtc()));
}

void RadialMenuController::handle(RadialMenuState::Effect effect)
{
    switch (effect.kind) {
    case RadialMenuState::Effect::Kind::stayOpen:
        return;
    case RadialMenuState::Effect::Kind::closeMenu:
        close();
        return;
    case RadialMenuState::Effect::Kind::runWedge: {
        const std::optional<RadialWedge> wedge = m_model.wedge(effect.wedge);
        const std::optional<QString> handBackTo = m_previousApp;
        close();
        if (!wedge)
            return;
        Base::Log::shortcut().notice("Radial menu ran wedge {}", Base::pub(effect.wedge));
        if (perform)
            perform(*wedge, handBackTo);
        return;
    }
    }
}

bool RadialMenuController::modifiersHeld(uint32_t carbonModifiers) const
{
    return m_heldModifiers != 0 && (carbonModifiers & m_heldModifiers & heldKinds) == m_heldModifiers;
}

void RadialMenuController::startWatchingClicks()
{
    // One tap however often the ring opens; presses on the ring itself are its own.
    m_clickTap.reset();
    m_clickTap = m_collaborators.taps.makeTap(
        Platform::InputTapLocation::session, true, mouseDownMask(),
        [self = QPointer<RadialMenuController>(this)](Platform::SystemInputEvent& event) {
            const QPoint at = event.location.toPoint();
            QMetaObject::invokeMethod(
                self,
                [self, at] {
                    if (self && self->isOpen() && !(self->m_panel && self->m_panel->geometry().contains(at)))
                        self->close();
                },
                Qt::QueuedConnection);
            return true;
        });
    if (m_clickTap)
        m_clickTap->setEnabled(true);
}

void RadialMenuController::makePanel()
{
    auto* panel = new RadialPanel(m_collaborators.windows, m_collaborators.seeThrough, RadialMenuModel::outerRadius,
                                  [this](QPoint at) { clickedAt(at); });
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new RadialMenuView(m_model, panel);
    m_view->setTranslucentBackdrop(m_collaborators.seeThrough);
    m_view->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(m_view);
    m_panel = panel;
}

} // namespace Features::RadialMenu
