#include "UI/MainWindow/MainWindowController.h"

#include "Base/Log/Log.h"
#include "Shell/Contributions.h"
#include "UI/Kit/EditMenu.h"
#include "UI/Kit/SidebarSplitView.h"
#include "UI/Kit/WindowRoom.h"
#include "UI/MainWindow/MainDetailView.h"
#include "UI/MainWindow/MainSidebarView.h"
#include "UI/MainWindow/MainWindow.h"

#include <QApplication>
#include <QTimer>

namespace UI {

namespace {

constexpr int windowWidth = 1040;
constexpr int pagesCloseMs = 2000;
// The pages' threads wind down over the seconds after the close; what they
// map and free meanwhile goes on a second pass.
constexpr int pagesSettledMs = 8000;

void call(const std::function<void()>& hook)
{
    if (hook)
        hook();
}

// Long work is cancelled in this order when the window closes; pages not
// named here follow in the order of their destinations.
QList<Shell::MainDestination> cancelOrder()
{
    using D = Shell::MainDestination;
    QList<D> order{D::storage, D::applications, D::compress, D::space, D::speedTest};
    for (D destination : Shell::MainDestinations::all()) {
        if (!order.contains(destination))
            order.append(destination);
    }
    return order;
}

} // namespace

MainWindowController::MainWindowController(const Shell::Contributions& contributions, Hooks hooks, QObject* parent)
    : QObject(parent)
    , m_contributions(contributions)
    , m_hooks(std::move(hooks))
    , m_navigation(m_hooks.collapsedGroups)
{
    // A sidebar click enters its page on a later turn of the event loop.
    connect(&m_navigation, &Shell::MainWindowNavigation::destinationChanged, this, [this](Shell::MainDestination destination) {
        QMetaObject::invokeMethod(this, [this, destination] { enter(destination, false); }, Qt::QueuedConnection);
    });
}

MainWindowController::~MainWindowController()
{
    delete m_window;
}

int MainWindowController::initialHeight(std::optional<int> visibleHeight)
{
    if (!visibleHeight)
        return 680;
    return std::clamp(*visibleHeight - 60, 680, 800);
}

void MainWindowController::build()
{
    auto* sidebar = new MainSidebarView(m_navigation, m_hooks.openSettings);
    m_detail = new MainDetailView(m_navigation, [this](Shell::MainDestination destination) {
        const Shell::Contributions::Page* page = m_contributions.page(destination);
        return page && page->make ? page->make() : Shell::MainPage{};
    });
    m_window = new MainWindow(sidebar, m_detail);
    const WindowRoom& room = m_hooks.room;
    const QRect opening = room.room();
    const int height = initialHeight(opening.isEmpty() ? std::nullopt : std::optional<int>(opening.height()));
    m_window->resize(windowWidth, height);
    m_window->setMinimumSize(820, 500);
    const auto openLastSettingsPane = [this] {
        if (m_hooks.openSettings)
            m_hooks.openSettings(std::nullopt);
    };
    EditMenu::install(*m_window, {openLastSettingsPane, m_hooks.quit, m_window->split()->toggleSidebarAction()});
    connect(m_window, &MainWindow::willClose, this, &MainWindowController::windowWillClose);
    if (m_closedGeometry) {
        m_window->setGeometry(*m_closedGeometry);
        room.keepWhole(*m_window);
    } else {
        room.centre(*m_window);
    }
    if (m_closedWithoutSidebar)
        m_window->split()->toggleSidebar();
}

void MainWindowController::dropWindow()
{
    if (!m_window)
        return;
    m_closedGeometry = m_window->geometry();
    m_closedWithoutSidebar = !m_window->split()->isSidebarVisible();
    delete m_window;
}

void MainWindowController::show(std::optional<Shell::MainDestination> destination)
{
    if (destination)
        m_navigation.setDestination(*destination);
    if (!m_window)
        build();
    if (m_hooks.windowOpened)
        m_hooks.windowOpened(m_window);
    m_detail->showSelectedPage();
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    enter(m_navigation.destination(), true);
    Base::Log::app().notice("Main window showing {}", Base::pub(Shell::MainDestinations::rawValue(m_navigation.destination())));
}

bool MainWindowController::windowIsVisible() const
{
    return m_window && m_window->isVisible();
}

bool MainWindowController::showsSystem() const
{
    return windowIsVisible() && m_entered == Shell::MainDestination::system;
}

void MainWindowController::leave(Shell::MainDestination destination)
{
    if (const Shell::Contributions::Page* page = m_contributions.page(destination))
        call(page->stop);
}

void MainWindowController::enter(Shell::MainDestination destination, bool force)
{
    if (!windowIsVisible())
        return;
    if (!force && m_entered == destination)
        return;
    const bool samePage = m_entered == destination;
    if (m_entered && !samePage)
        leave(*m_entered);
    m_entered = destination;
    if (!samePage)
        Base::Log::app().notice("Main window entered {}", Base::pub(Shell::MainDestinations::rawValue(destination)));

    const Shell::Contributions::Page* page = m_contributions.page(destination);
    if (page && (!samePage || page->startsAgainWhenShown))
        call(page->start);
    if (!samePage)
        call(onConsumersChanged);
}

void MainWindowController::windowWillClose()
{
    if (m_hooks.windowClosed)
        m_hooks.windowClosed(m_window);
    if (m_entered)
        leave(*m_entered);
    m_entered.reset();
    call(onConsumersChanged);
    for (Shell::MainDestination destination : cancelOrder()) {
        if (const Shell::Contributions::Page* page = m_contributions.page(destination))
            call(page->cancel);
    }
    m_detail->dropPage();
    // The page goes on a later turn, its threads' last results after it. The
    // window goes too: its backing store and widgets are as large as a page.
    QTimer::singleShot(pagesCloseMs, this, [this] {
        if (windowIsVisible())
            return;
        dropWindow();
        call(m_hooks.pagesClosed);
    });
    QTimer::singleShot(pagesSettledMs, this, [this] {
        if (!windowIsVisible())
            call(m_hooks.pagesClosed);
    });
}

} // namespace UI
