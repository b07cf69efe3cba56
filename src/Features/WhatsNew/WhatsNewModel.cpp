#include "Features/WhatsNew/WhatsNewModel.h"

#include "Core/Settings/Records/PanelSection.h"
#include "Features/WhatsNew/WhatsNewGate.h"

namespace Features::WhatsNew {

WhatsNewModel::WhatsNewModel(QList<ReleaseNotes> releases, QSet<QString> enabled, QObject* parent)
    : QObject(parent)
    , m_releases(std::move(releases))
    , m_enabled(std::move(enabled))
{
}

void WhatsNewModel::setShowsEverything(bool everything)
{
    if (everything == m_showsEverything)
        return;
    m_showsEverything = everything;
    emit changed();
}

QList<ReleaseNoteEntry> WhatsNewModel::allEntries() const
{
    QList<ReleaseNoteEntry> entries;
    for (const ReleaseNotes& release : m_releases) {
        for (const ReleaseNoteEntry& entry : release.entries) {
            if (!entry.placeholder)
                entries.append(entry);
        }
    }
    return entries;
}

QList<ReleaseNoteEntry> WhatsNewModel::visibleEntries() const
{
    QList<ReleaseNoteEntry> entries;
    for (const ReleaseNotes& release : m_releases)
        entries.append(release.entries);
    return WhatsNewGate::visible(entries, m_enabled, knownTags());
}

QString WhatsNewModel::versionLine() const
{
    if (m_releases.isEmpty())
        return {};
    if (m_releases.size() == 1)
        return QStringLiteral("Version ") + m_releases.first().version;
    return QStringLiteral("Since your last update, up to ") + m_releases.first().version;
}

QString WhatsNewModel::hiddenLine() const
{
    const qsizetype hidden = allEntries().size() - visibleEntries().size();
    if (hidden <= 0)
        return {};
    if (m_showsEverything)
        return QStringLiteral("Showing everything");
    return QString::number(hidden) + QStringLiteral(" more about sections you have off");
}

QSet<QString> WhatsNewModel::knownTags()
{
    QSet<QString> tags;
    for (const char* name : Core::EnumNames<Core::PanelSection>::names)
        tags.insert(QString::fromLatin1(name));
    return tags;
}

} // namespace Features::WhatsNew
