#include "UI/MainWindow/MainWindowController.h"

#include "Base/Log/Log.h"
#include "UI/Kit/EditMenu.h"
#include "UI/Kit/SidebarSplitView.h"
#include "UI/MainWindow/MainDetailView.h"
#include "UI/MainWindow/MainSidebarView.h"
#include "UI/MainWindow/MainWindow.h"

#include <QApplication>
#include <QScreen>

namespace UI {

namespace {

constexpr int windowWidth = 1040;

void call(const std::function<void()>& hook)
{
    if (hook)
        hook();
}

MainWindowController::Hooks& sharedHooks()
{
    static MainWindowController::Hooks hooks;
    return hooks;
}

} // namespace

MainWindowController::MainWindowController(Hooks hooks, QObject* parent)
    : QObject(parent)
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

void MainWindowController::configureShared(Hooks hooks)
{
    sharedHooks() = std::move(hooks);
}

MainWindowController& MainWindowController::shared()
{
    // Lives until the process ends: its window must not outlive the application object.
    static auto* controller = new MainWindowController(sharedHooks());
    return *controller;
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
        const MainDetailView::PageFactory factory = m_pageFactories.value(destination);
        return factory ? factory(destination) : MainPage{};
    });
    m_window = new MainWindow(sidebar, m_detail);
    QScreen* screen = QGuiApplication::primaryScreen();
    const int height = initialHeight(screen ? std::optional<int>(screen->availableGeometry().height()) : std::nullopt);
    m_window->resize(windowWidth, height);
    m_window->setMinimumSize(820, 500);
    const auto openLastSettingsPane = [this] {
        if (m_hooks.openSettings)
            m_hooks.openSettings(std::nullopt);
    };
    EditMenu::install(*m_window, {openLastSettingsPane, m_hooks.quit, m_window->split()->toggleSidebarAction()});
    connect(m_window, &MainWindow::willClose, this, &MainWindowController::windowWillClose);
    if (screen) {
        QRect frame(QPoint(), m_window->size());
        frame.moveCenter(screen->availableGeometry().center());
        m_window->move(frame.topLeft());
    }
}

void MainWindowController::setPageFactory(Shell::MainDestination destination, MainDetailView::PageFactory factory)
{
    m_pageFactories.insert(destination, std::move(factory));
    if (m_detail)
        m_detail->rebuild(destination);
}

void MainWindowController::show(std::optional<Shell::MainDestination> destination)
{
    if (destination)
        m_navigation.setDestination(*destination);
    if (!m_window)
        build();
    if (m_hooks.windowOpened)
        m_hooks.windowOpened(m_window);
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
    switch (destination) {
    case Shell::MainDestination::system:
    case Shell::MainDestination::processes: call(m_hooks.pages.stopProcessSampling); break;
    case Shell::MainDestination::aiUsage: call(m_hooks.pages.stopUsageWatcher); break;
    default: break;
    }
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

    const Shell::MainWindowPageServices& pages = m_hooks.pages;
    switch (destination) {
    case Shell::MainDestination::system:
    case Shell::MainDestination::processes:
        if (!samePage && pages.startProcessSampling)
            pages.startProcessSampling(2);
        break;
    case Shell::MainDestination::health: call(pages.runHealthCheck); break;
    case Shell::MainDestination::applications: call(pages.loadApplications); break;
    case Shell::MainDestination::environment: call(pages.refreshEnvironment); break;
    case Shell::MainDestination::homebrew: call(pages.reloadHomebrew); break;
    case Shell::MainDestination::aiUsage:
        if (!samePage)
            call(pages.startUsageWatcher);
        break;
    default: break;
    }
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
    const Shell::MainWindowPageServices& pages = m_hooks.pages;
    call(pages.cancelStorageScan);
    call(pages.cancelFootprintMeasure);
    call(pages.cancelCompression);
    call(pages.cancelSpaceScan);
    call(pages.cancelSpeedTest);
}

} // namespace UI
