#include "App/AppDelegate.h"

#include "App/MenuBarController.h"
#include "App/TerminationSignal.h"
#include "Platform/Backends.h"
#include "Platform/StatusItem.h"
#include "Core/ApplicationSupport.h"
#include "Core/Log.h"
#include "Platform/Backends.h"
#include "Platform/UserDefaults.h"

#include <QCoreApplication>
#include <QElapsedTimer>

AppDelegate::AppDelegate(QObject* parent)
    : QObject(parent)
{
}

AppDelegate::~AppDelegate() = default;

void AppDelegate::applicationDidFinishLaunching()
{
    if (m_launched)
        return;
    m_launched = true;
    QElapsedTimer elapsed;
    elapsed.start();
    Log::app().notice("Launching Tessary {}", pub(QCoreApplication::applicationVersion()));
    ApplicationSupport::directory();
    MenuBarController::Hooks menuBarHooks;
    menuBarHooks.actions.insert(StatusMenuAction::quit, [this](const QVariant&) { terminate(); });
    m_menuBar = std::make_unique<MenuBarController>(Platform::Backends::current().statusItem(), menuBarHooks);
    installTerminationSignalHandler();
    Log::app().notice("Launch finished in {} ms", pub(elapsed.elapsed()));
}

void AppDelegate::applicationWillTerminate()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    Log::app().notice("Teardown started");
    m_menuBar.reset();
    Platform::Backends::current().userDefaults().flush();
    Log::app().notice("Teardown finished");
}

bool AppDelegate::applicationShouldHandleReopen(bool)
{
    return true;
}

void AppDelegate::terminate()
{
    QCoreApplication::quit();
}

void AppDelegate::installTerminationSignalHandler()
{
    m_terminationSignal = std::make_unique<TerminationSignal>();
    connect(m_terminationSignal.get(), &TerminationSignal::received, this, [this] {
        Log::app().notice("SIGTERM received; quitting");
        terminate();
    });
}
