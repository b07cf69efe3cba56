#include "UI/StatusMenu/MenuBarController.h"

#include "Base/Log/Log.h"
#include "Shell/Contributions.h"
#include "Shell/StatusMenu/StatusMenuModel.h"
#include "UI/Panel/PanelScreens.h"
#include "UI/StatusMenu/StatusItemIcon.h"
#include "UI/StatusMenu/StatusMenuView.h"
#include "UI/StatusMenu/TrayHostWatcher.h"

#include <QGuiApplication>
#include <QMenu>
#include <QPalette>
#include <QPixmap>

namespace UI {

namespace {

constexpr int iconSize = 18;

QIcon iconFor(bool awake)
{
    // The icon follows the desktop's text colour, as panels follow the theme.
    return StatusItemIcon::image(iconSize, awake, QGuiApplication::palette().color(QPalette::WindowText));
}

// A tray shows one image, in a square slot: the readouts, painted to the
// slot's size, take the glyph's place.
QIcon iconWithTitle(bool awake, const QImage& title)
{
    return title.isNull() ? iconFor(awake) : QIcon(QPixmap::fromImage(title));
}

} // namespace

MenuBarController::MenuBarController(Platform::StatusItem& item, const Shell::Contributions& contributions, Hooks hooks,
                                     QObject* parent)
    : QObject(parent)
    , m_item(item)
    , m_contributions(contributions)
    , m_hooks(std::move(hooks))
{
    m_item.setIcon(iconFor(false));
    m_item.setToolTip(StatusItemIcon::accessibilityDescription(false));
    connect(&m_item, &Platform::StatusItem::clicked, this, &MenuBarController::statusItemClicked);
    connect(&m_item, &Platform::StatusItem::iconSizeChanged, this, &MenuBarController::trayIconSizeChanged);
    if (m_item.isAvailable()) {
        m_item.show();
        m_iconShown = true;
        return;
    }
    // The tray host's answer, when it comes, is a tray that may have appeared.
    connect(&m_item, &Platform::StatusItem::availabilityChanged, this, &MenuBarController::trayMayHaveAppeared);
    if (m_item.isAvailabilityKnown())
        Base::Log::menuBar().notice("No system tray is available; the status item shows once one appears");
    m_trayWatcher = new TrayHostWatcher(qgetenv("DISPLAY"), this);
    connect(m_trayWatcher, &TrayHostWatcher::trayMayHaveAppeared, this, &MenuBarController::trayMayHaveAppeared);
}

MenuBarController::~MenuBarController()
{
    delete m_openMenu;
    m_item.hide();
}

bool MenuBarController::clickShowsMenu(bool rightClick, const std::optional<QString>& clickAction)
{
    if (!clickAction)
        return rightClick;
    return rightClick != (*clickAction == QLatin1String("menu"));
}

void MenuBarController::statusItemClicked(Platform::StatusItem::Click click)
{
    const bool rightClick = click == Platform::StatusItem::Click::secondary;
    const std::optional<QString> clickAction = m_hooks.clickAction ? m_hooks.clickAction() : std::nullopt;
    // Until the panel is part of the build, every click shows the menu.
    if (clickShowsMenu(rightClick, clickAction) || !m_hooks.togglePanel)
        showMenu();
    else
        m_hooks.togglePanel(m_item.anchor());
}

QMenu* MenuBarController::buildMenu()
{
    Shell::StatusMenuState state = m_hooks.menuState ? m_hooks.menuState() : Shell::StatusMenuState{};
    for (const Shell::Contributions::MenuLine& line : m_contributions.menuLines()) {
        if (line.state)
            line.state(state);
    }
    return StatusMenuView::build(Shell::StatusMenuModel::build(state), [this](Shell::StatusMenuAction action, const QVariant& object) {
        perform(action, object);
    });
}

void MenuBarController::showMenu()
{
    delete m_openMenu;
    m_openMenu = buildMenu();
    // Dropped once closed, so the next click builds it afresh.
    connect(m_openMenu, &QMenu::aboutToHide, m_openMenu, &QObject::deleteLater);
    // Placed as the panel is, so that it keeps clear of the icon too.
    const QRect anchor = m_item.anchor();
    const std::optional<QPoint> origin = PanelScreens::origin(anchor, m_openMenu->sizeHint());
    m_openMenu->popup(origin.value_or(anchor.topLeft()));
}

void MenuBarController::perform(Shell::StatusMenuAction action, const QVariant& representedObject)
{
    if (const auto handler = m_hooks.actions.value(action))
        handler(representedObject);
    else if (const Shell::Contributions::MenuLine* line = m_contributions.menuLine(action); line && line->perform)
        line->perform(representedObject);
}

void MenuBarController::trayMayHaveAppeared()
{
    if (m_iconShown || !m_item.isAvailable())
        return;
    m_item.show();
    m_iconShown = true;
    Base::Log::menuBar().notice("A system tray appeared; the status item is shown");
    // It may be in the middle of telling us.
    if (m_trayWatcher)
        m_trayWatcher->deleteLater();
    m_trayWatcher = nullptr;
}

void MenuBarController::setShowsAwake(bool awake)
{
    if (awake == m_iconShowsAwake)
        return;
    m_iconShowsAwake = awake;
    m_item.setIcon(iconWithTitle(awake, m_titleImage));
    updateTitle(m_readout);
}

void MenuBarController::setTitleImage(const QImage& title)
{
    if (title == m_titleImage)
        return;
    m_titleImage = title;
    m_item.setIcon(iconWithTitle(m_iconShowsAwake, m_titleImage));
}

void MenuBarController::watchTraySlot(QObject* context, std::function<void()> changed)
{
    connect(this, &MenuBarController::trayIconSizeChanged, context, std::move(changed));
}

QSize MenuBarController::trayIconSize() const
{
    return m_item.iconSize();
}

void MenuBarController::updateTitle(const QString& readout)
{
    m_readout = readout;
    const QString name = StatusItemIcon::accessibilityDescription(m_iconShowsAwake);
    m_item.setToolTip(readout.isEmpty() ? name : name + u'\n' + readout);
}

} // namespace UI
