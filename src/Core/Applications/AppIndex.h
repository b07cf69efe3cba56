#pragma once

#include "Base/Result.h"
#include "Core/Applications/LaunchableApp.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>

namespace Base {
class QueuedWork;
}

namespace Platform {
class ApplicationCatalogue;
}

namespace Core {

// The one list of applications the person can start, for the palette, the
// uninstall rows and the automation pickers: the desktop entries of the
// catalogue's folders and of their first-level subfolders, the person's own
// before the system's, the first of each id winning, sorted by name. It is
// kept with the modification dates of the folders it read and built again,
// off the GUI thread, only when one of them changed.
class AppIndex {
public:
    using Stamps = QMap<QString, QDateTime>;

    explicit AppIndex(Platform::ApplicationCatalogue& catalogue);
    ~AppIndex();


    // GUI thread; returns the list kept at once. When a folder changed or
    // the list is empty, a scan in the background replaces it.
    QList<LaunchableApp> apps();
    // GUI thread; returns at once and fills the list in the background.
    void prewarm();
    // Whether a list is kept, from a read or a finished prewarm.
    bool hasList() const { return !m_cached.isEmpty(); }
    // Starts the application without a shell.
    Base::Result<void> launch(const LaunchableApp& app);

    // Any thread.
    static QList<LaunchableApp> scan(Platform::ApplicationCatalogue& catalogue);
    static Stamps stamps(Platform::ApplicationCatalogue& catalogue);

private:
    void refresh();
    static QStringList subfolders(const QString& root);

    Platform::ApplicationCatalogue& m_catalogue;
    QList<LaunchableApp> m_cached;
    Stamps m_cachedStamps;
    std::unique_ptr<Base::QueuedWork> m_work;
};

} // namespace Core
