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

// A FileManager1 method on the items' file addresses, with no startup id.
QDBusMessage fileManagerCall(const QString& method, const QStringList& paths)
{
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                                       QStringLiteral("/org/freedesktop/FileManager1"),
                                                       QStringLiteral("org.freedesktop.FileManager1"), method);
    QStringList addresses;
    for (const QString& path : paths)
        addresses.append(QUrl::fromLocalFile(path).toString());
    call << addresses << QString();
    return call;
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
    revealItems({path});
}

void LinuxFileManager::revealItems(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    const QString first = paths.first();
    const QDBusConnection bus = DesktopBus::connection(m_busAddress);
    if (!bus.isConnected()) {
        openFolderOf(first);
        return;
    }
    QDBusMessage call = fileManagerCall(QStringLiteral("ShowItems"), paths);
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), nullptr);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [first](QDBusPendingCallWatcher* done) {
        if (QDBusPendingReply<> reply = *done; reply.isError())
            openFolderOf(first);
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

bool LinuxFileManager::showItemProperties(const QStringList& paths)
{
    const QDBusConnection bus = DesktopBus::connection(m_busAddress);
    if (paths.isEmpty() || !bus.isConnected())
        return false;
    const QDBusMessage reply = bus.call(fileManagerCall(QStringLiteral("ShowItemProperties"), paths), QDBus::Block, 60000);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        Base::Log::files().error("The file manager did not show properties: {}", Base::pub(reply.errorMessage()));
        return false;
    }
    return true;
}

} // namespace Platform::Linux
