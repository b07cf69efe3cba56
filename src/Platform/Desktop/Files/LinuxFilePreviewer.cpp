#include "Platform/Desktop/Files/LinuxFilePreviewer.h"

#include "Base/Log/Log.h"
#include "Platform/Desktop/DesktopBus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QUrl>

#include <functional>

namespace Platform::Linux {

namespace {

const QString previewerService = QStringLiteral("org.gnome.NautilusPreviewer");
const QString previewerPath = QStringLiteral("/org/gnome/NautilusPreviewer");

// Calls ShowFile and hands the call's success to `done` on the GUI thread.
void showFile(const QDBusConnection& bus, const QDBusMessage& call, std::function<void(bool shown)> done)
{
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), nullptr);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [done = std::move(done)](QDBusPendingCallWatcher* finished) {
                         const QDBusPendingReply<> reply = *finished;
                         finished->deleteLater();
                         done(!reply.isError());
                     });
}

} // namespace

LinuxFilePreviewer::LinuxFilePreviewer(QString busAddress)
    : m_busAddress(std::move(busAddress))
{
}

void LinuxFilePreviewer::openInDefaultApplication(const QString& path)
{
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        Base::Log::files().error("Could not open a file to preview it");
}

void LinuxFilePreviewer::preview(const QString& path, std::function<void()> noPreviewer)
{
    const QDBusConnection bus = DesktopBus::connection(m_busAddress);
    if (!bus.isConnected()) {
        noPreviewer();
        return;
    }
    const QString uri = QUrl::fromLocalFile(path).toString();
    QDBusMessage current = QDBusMessage::createMethodCall(previewerService, previewerPath,
                                                          QStringLiteral("org.gnome.NautilusPreviewer2"),
                                                          QStringLiteral("ShowFile"));
    current << uri << QString() << false;
    showFile(bus, current, [bus, uri, noPreviewer = std::move(noPreviewer)](bool shown) {
        if (shown)
            return;
        // The first interface takes a window id where the second takes a handle.
        QDBusMessage older = QDBusMessage::createMethodCall(previewerService, previewerPath, previewerService,
                                                            QStringLiteral("ShowFile"));
        older << uri << 0 << false;
        showFile(bus, older, [noPreviewer](bool olderShown) {
            if (!olderShown)
                noPreviewer();
        });
    });
}

} // namespace Platform::Linux
