#include "Platform/Applications/MimeAppsLists.h"

#include "Base/Files/SmallFile.h"

#include <QFileInfo>

#include <utility>

namespace Platform::Linux {

namespace {

constexpr QByteArrayView defaultApplicationsGroup = "Default Applications";
constexpr QByteArrayView mimeCacheGroup = "MIME Cache";
// mimeinfo.cache lists every type of every installed application.
constexpr qsizetype mimeListReadLimit = 4 * 1024 * 1024;
constexpr QByteArrayView desktopIdSuffix = ".desktop";

// Ids come from files anyone's packages write, and become file names here.
bool isPlainDesktopId(QByteArrayView id)
{
    return id.size() > desktopIdSuffix.size() && id.endsWith(desktopIdSuffix) && !id.contains('/') && !id.startsWith('.');
}

} // namespace

MimeAppsLists::MimeAppsLists(Places places)
    : m_places(std::move(places))
{
}

QStringList MimeAppsLists::listedIds(const QByteArray& listFile, QByteArrayView group, QByteArrayView mimeType)
{
    QStringList ids;
    bool inGroup = false;
    for (const QByteArray& rawLine : listFile.split('\n')) {
        const QByteArrayView line = QByteArrayView(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (line.startsWith('[')) {
            inGroup = line.endsWith(']') && line.sliced(1, line.size() - 2) == group;
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (!inGroup || equals < 0 || line.first(equals).trimmed() != mimeType)
            continue;
        ids.clear(); // a repeated key counts as written last
        for (const QByteArray& word : line.sliced(equals + 1).toByteArray().split(';')) {
            const QByteArrayView id = QByteArrayView(word).trimmed();
            if (isPlainDesktopId(id))
                ids.append(QString::fromUtf8(id));
        }
    }
    return ids;
}

std::optional<QString> MimeAppsLists::defaultEntry(const QString& mimeType) const
{
    const QByteArray type = mimeType.toUtf8();
    for (const ListFile& list : listFilesInOrder()) {
        const std::optional<QByteArray> contents = Base::SmallFile::read(list.path, mimeListReadLimit);
        if (!contents)
            continue;
        for (const QString& id : listedIds(*contents, list.group, type)) {
            if (auto entry = installedEntry(id))
                return entry;
        }
    }
    return std::nullopt;
}

QList<MimeAppsLists::ListFile> MimeAppsLists::listFilesInOrder() const
{
    QStringList mimeAppsFolders{m_places.configHome};
    mimeAppsFolders += m_places.configDirs;
    mimeAppsFolders += m_places.applicationFolders;
    QList<ListFile> lists;
    for (const QString& folder : std::as_const(mimeAppsFolders)) {
        for (const QString& desktop : m_places.desktops)
            lists.append({folder + QLatin1Char('/') + desktop.toLower() + QLatin1String("-mimeapps.list"),
                          defaultApplicationsGroup});
        lists.append({folder + QLatin1String("/mimeapps.list"), defaultApplicationsGroup});
    }
    for (const QString& folder : m_places.applicationFolders)
        lists.append({folder + QLatin1String("/defaults.list"), defaultApplicationsGroup});
    for (const QString& folder : m_places.applicationFolders)
        lists.append({folder + QLatin1String("/mimeinfo.cache"), mimeCacheGroup});
    return lists;
}

std::optional<QString> MimeAppsLists::installedEntry(const QString& desktopId) const
{
    // An id's first "-" may stand for a subfolder, as vendors lay them out.
    QStringList relativePaths{desktopId};
    if (const qsizetype dash = desktopId.indexOf(QLatin1Char('-')); dash > 0)
        relativePaths.append(QString(desktopId).replace(dash, 1, QLatin1Char('/')));
    for (const QString& folder : m_places.applicationFolders) {
        for (const QString& relative : std::as_const(relativePaths)) {
            const QFileInfo entry(folder + QLatin1Char('/') + relative);
            if (entry.isFile())
                return entry.filePath();
        }
    }
    return std::nullopt;
}

} // namespace Platform::Linux
