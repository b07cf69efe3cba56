#include "Features/RecentFiles/RecentFilesSectionModel.h"

#include "Base/Text/ByteFormatting.h"
#include "Features/RecentFiles/RecentFilesService.h"

#include <QFileInfo>

namespace Features::RecentFiles {

namespace {

const QString subtitleSeparator = QStringLiteral("  ·  ");

} // namespace

RecentFilesSectionModel::RecentFilesSectionModel(RecentFilesService& service, QObject* parent)
    : QObject(parent)
    , m_service(service)
{
}

QString RecentFilesSectionModel::emptyText(int hiddenByFilter, const QStringList& deniedFolders)
{
    if (hiddenByFilter >= 1)
        return QString::number(hiddenByFilter) + QStringLiteral(" hidden by the filter");
    if (!deniedFolders.isEmpty())
        return QStringLiteral("Nothing Tessary can see");
    return QStringLiteral("Nothing new yet");
}

QString RecentFilesSectionModel::deniedNotice(const QStringList& deniedFolders)
{
    return QStringLiteral("The system is not letting Tessary read ") + deniedFolders.join(QStringLiteral(" or "));
}

QString RecentFilesSectionModel::title(RecentFileAge age)
{
    switch (age) {
    case RecentFileAge::any: return QStringLiteral("Any time");
    case RecentFileAge::today: return QStringLiteral("Today");
    case RecentFileAge::yesterday: return QStringLiteral("Yesterday");
    case RecentFileAge::thisWeek: return QStringLiteral("This week");
    }
    return {};
}

QString RecentFilesSectionModel::title(RecentFileKind kind)
{
    switch (kind) {
    case RecentFileKind::screenshot: return QStringLiteral("Screenshots");
    case RecentFileKind::screenRecording: return QStringLiteral("Recordings");
    case RecentFileKind::download: return QStringLiteral("Downloads");
    case RecentFileKind::other: return QStringLiteral("Other");
    }
    return {};
}

QString RecentFilesSectionModel::symbol(RecentFileKind kind)
{
    switch (kind) {
    case RecentFileKind::screenshot: return QStringLiteral("camera.viewfinder");
    case RecentFileKind::screenRecording: return QStringLiteral("record.circle");
    case RecentFileKind::download: return QStringLiteral("arrow.down.circle");
    case RecentFileKind::other: return QStringLiteral("doc");
    }
    return {};
}

QString RecentFilesSectionModel::kindLabel(const RecentFileFilter& filter)
{
    if (filter.kinds.isEmpty())
        return QStringLiteral("All kinds");
    if (filter.kinds.size() == 1)
        return title(*filter.kinds.cbegin());
    return QString::number(filter.kinds.size()) + QStringLiteral(" kinds");
}

bool RecentFilesSectionModel::showsClear(const RecentFileFilter& filter)
{
    return filter.age != RecentFileAge::any || !filter.kinds.isEmpty();
}

RecentFileFilter RecentFilesSectionModel::toggled(RecentFileFilter filter, RecentFileKind kind)
{
    if (!filter.kinds.remove(kind))
        filter.kinds.insert(kind);
    return filter;
}

QString RecentFilesSectionModel::subtitle(const RecentFile& file, const QDateTime& now)
{
    QStringList parts{file.folder, RecentFile::ago(file.modifiedAt, now)};
    if (!file.isDirectory && file.size > 0)
        parts.append(Base::ByteFormatting::size(quint64(file.size)));
    return parts.join(subtitleSeparator);
}

QString RecentFilesSectionModel::nameWithoutExtension(const QString& name)
{
    const QString base = QFileInfo(name).completeBaseName();
    return base.isEmpty() ? name : base;
}

QString RecentFilesSectionModel::trashTitle(const RecentFile& file)
{
    return QStringLiteral("Move ") + file.name + QStringLiteral(" to the Trash?");
}

void RecentFilesSectionModel::beginRename(const RecentFile& file)
{
    m_newName = nameWithoutExtension(file.name);
    m_renaming = file;
    emit dialogsChanged();
}

void RecentFilesSectionModel::confirmRename()
{
    if (m_renaming)
        m_service.rename(*m_renaming, m_newName);
    cancelRename();
}

void RecentFilesSectionModel::cancelRename()
{
    if (!m_renaming)
        return;
    m_renaming.reset();
    emit dialogsChanged();
}

void RecentFilesSectionModel::beginTrash(const RecentFile& file)
{
    m_confirmingTrash = file;
    emit dialogsChanged();
}

void RecentFilesSectionModel::confirmTrash()
{
    if (m_confirmingTrash)
        m_service.moveToTrash(*m_confirmingTrash);
    cancelTrash();
}

void RecentFilesSectionModel::cancelTrash()
{
    if (!m_confirmingTrash)
        return;
    m_confirmingTrash.reset();
    emit dialogsChanged();
}

} // namespace Features::RecentFiles
