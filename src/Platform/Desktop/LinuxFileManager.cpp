#include "Platform/Desktop/LinuxFileManager.h"

#include "Base/Log/Log.h"
#include "Platform/Desktop/DesktopBus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QDir>
#include <QStandardPaths>
#include <QFileInfo>
#include <QUrl>

namespace Platform::Linux {

namespace {

void openFolderOf(const QString& path)
{
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath())))
        Base::Log::files().error("Could not open the folder of a file to reveal it");
}

// The freedesktop Trash's own folder, made as the Trash layout makes it when
// nothing has been trashed yet.
void openTrashFilesFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash/files");
    QDir().mkpath(folder);
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        Base::Log::files().error("Could not open the Trash folder");
}

} // namespace

LinuxFileManager::LinuxFileManager(QString busAddress)
    : m_busAddress(std::move(busAddress))
{
}

std::optional<QString> LinuxFileManager::unavailableReason() const
{
    return QStringLiteral("This desktop's file manager does not tell other applications what is selected or which folder is open.");
}

void LinuxFileManager::reveal(const QString& path)
{
    const QDBusConnection bus = DesktopBus::connection(m_busAddress);
    if (!bus.isConnected()) {
        openFolderOf(path);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                                       QStringLiteral("/org/freedesktop/FileManager1"),
                                                       QStringLiteral("org.freedesktop.FileManager1"),
                                                       QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), nullptr);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [path](QDBusPendingCallWatcher* done) {
        if (QDBusPendingReply<> reply = *done; reply.isError())
            openFolderOf(path);
        done->deleteLater();
    });
}

void LinuxFileManager::showTrash()
{
    const QDBusConnection bus = DesktopBus::connection(m_busAddress);
    if (!bus.isConnected()) {
        openTrashFilesFolder();
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                                       QStringLiteral("/org/freedesktop/FileManager1"),
                                                       QStringLiteral("org.freedesktop.FileManager1"),
                                                       QStringLiteral("ShowFolders"));
    call << QStringList{QStringLiteral("trash:///")} << QString();
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), nullptr);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [](QDBusPendingCallWatcher* done) {
        if (QDBusPendingReply<> reply = *done; reply.isError())
            openTrashFilesFolder();
        done->deleteLater();
    });
}

} // namespace Platform::Linux
