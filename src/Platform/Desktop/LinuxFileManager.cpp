#include "Platform/Desktop/LinuxFileManager.h"

#include "Base/Log/Log.h"
#include "Platform/Desktop/DesktopBus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QStandardPaths>
#include <QFileInfo>
#include <QUrl>

namespace Platform::Linux {

namespace {

// The freedesktop Trash's own folder, made as the Trash layout makes it when
// nothing has been trashed yet.
QString trashFilesFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash/files");
    QDir().mkpath(folder);
    return folder;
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

LinuxFileManager::LinuxFileManager(QString busAddress, Opener open)
    : m_busAddress(std::move(busAddress))
    , m_open(std::move(open))
{
}

void LinuxFileManager::openFolder(const QString& folder) const
{
    m_open(QUrl::fromLocalFile(folder), failureSink());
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
    const QString folder = QFileInfo(paths.first()).absolutePath();
    const QDBusConnection bus = DesktopBus::connection(m_busAddress);
    if (!bus.isConnected()) {
        openFolder(folder);
        return;
    }
    QDBusMessage call = fileManagerCall(QStringLiteral("ShowItems"), paths);
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), nullptr);
    // The opener is copied: the answer may come after this has gone.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [folder, open = m_open, failed = failureSink()](QDBusPendingCallWatcher* done) {
                         if (QDBusPendingReply<> reply = *done; reply.isError())
                             open(QUrl::fromLocalFile(folder), failed);
                         done->deleteLater();
                     });
}

void LinuxFileManager::showTrash()
{
    const QDBusConnection bus = DesktopBus::connection(m_busAddress);
    if (!bus.isConnected()) {
        openFolder(trashFilesFolder());
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                                       QStringLiteral("/org/freedesktop/FileManager1"),
                                                       QStringLiteral("org.freedesktop.FileManager1"),
                                                       QStringLiteral("ShowFolders"));
    call << QStringList{QStringLiteral("trash:///")} << QString();
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), nullptr);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [open = m_open, failed = failureSink()](QDBusPendingCallWatcher* done) {
                         if (QDBusPendingReply<> reply = *done; reply.isError())
                             open(QUrl::fromLocalFile(trashFilesFolder()), failed);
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
