#include "App/AppDelegate.h"
#include "App/Composition.h"
#include "App/SingleInstance.h"
#include "App/TerminationSignal.h"
#include "Base/Files/ApplicationSupport.h"
#include "Base/Log/Log.h"
#include "Base/Threads/SerialQueue.h"
#include "Features/Compress/Photo/VipsLibrary.h"
#include "Features/SettingsTransfer/SettingsImport.h"
#include "Platform/Desktop/ApplicationHost.h"
#include "Platform/Desktop/DesktopAddressHandler.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/LinuxBackends.h"
#include "Platform/Settings/SettingsBackends.h"
#include "Platform/Log/JournalLogSink.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv)
{
    Features::Compress::VipsLibrary::setHomeBeforeThreads();
    static Platform::Linux::JournalLogSink journal;
    Base::Log::install(&journal);
    Base::Log::captureQtMessages();
    Platform::Backends::install(std::make_unique<Platform::Linux::LinuxBackends>());
    App::Composition::setUpHeapsBeforeThreads(Platform::Backends::current());

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessary"));
    QApplication::setApplicationVersion(QStringLiteral(TESSARY_VERSION));
    QApplication::setOrganizationDomain(QStringLiteral("tessary.com"));
    // A tray utility: closing its last window does not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    // What is opened with the desktop's programs says its output to the log.
    Platform::DesktopAddressHandler::install();

    // A second start hands over to the running application and ends.
    App::SingleInstance instance;
    if (instance.handOverToRunningInstance())
        return 0;
    if (!instance.listen() && instance.handOverToRunningInstance())
        return 0;

    // Before the composition, which may take a while: a SIGTERM meanwhile
    // still ends in the teardown, once the event loop runs.
    App::TerminationSignal earlyTermination;

    // An import staged before the last quit is applied before anything reads
    // a setting or a list file, so no store or service needs telling.
    Features::SettingsTransfer::SettingsImport(Platform::Backends::current().settings().userDefaults(),
                                               Base::ApplicationSupport::directory())
        .applyStagedIfAny();
    App::Composition composition;
    App::AppDelegate delegate(composition.environment());
    Platform::Backends::current().desktop().applicationHost().setActivationPolicy(Platform::ActivationPolicy::accessory);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &delegate, &App::AppDelegate::applicationWillTerminate);
    QObject::connect(&earlyTermination, &App::TerminationSignal::received, &delegate, &App::AppDelegate::terminate);
    QObject::connect(&instance, &App::SingleInstance::reopenRequested, &delegate, &App::AppDelegate::reopen);
    QTimer::singleShot(0, &delegate, &App::AppDelegate::applicationDidFinishLaunching);
    app.exec();
    // Torn down: what is left is the composition's end, which no stuck
    // reader may hold up for ever.
    Base::SerialQueue::quitting();
    return 0;
}
