#pragma once

#include "Base/Log/Logger.h"

#include <QList>
#include <QStringList>
#include <QtGlobal>

namespace Base {

class LogSink;

// Every category of the application's log, in declaration order.
#define TESSARY_LOG_CATEGORIES(X)                                                                  \
    X(app) X(clipboard) X(shortcut) X(keyboard) X(network) X(audio) X(system) X(servers) X(vpn)    \
    X(displays) X(settings) X(power) X(disks) X(files) X(processes) X(storage) X(ports) X(startup) \
    X(sensors) X(bluetooth) X(alerts) X(snippets) X(uninstaller) X(homebrew) X(docker) X(colors)   \
    X(screenText) X(windows) X(shelf) X(quickActions) X(scripts) X(launcher) X(automation)         \
    X(menuBar) X(updates) X(media) X(contacts) X(camera) X(usb) X(timer) X(notifications)          \
    X(wallpaper) X(inputSource) X(trash) X(quitOnClose) X(input) X(switcher) X(notchHub) X(water)

// The application's loggers: one per feature area, all under one subsystem,
// so the system log can be filtered by area.
class Log {
public:
    static const QString& subsystem();

#define TESSARY_DECLARE_LOGGER(name) static const Logger& name();
    TESSARY_LOG_CATEGORIES(TESSARY_DECLARE_LOGGER)
#undef TESSARY_DECLARE_LOGGER

    static QStringList categories();

    // Where every entry goes from now on; until one is installed, entries go
    // to standard error. The sink must outlive every logger's last use.
    static void install(Base::LogSink* sink);
    static Base::LogSink* sink();
    // Sends Qt's own messages to the log under "app", as they are; gives
    // the handler it replaced.
    static QtMessageHandler captureQtMessages();

    // The application's own entries of the last hour, oldest first.
    static QList<LogEntry> recentEntries();
};

} // namespace Base
