#include "Features/Storage/CleanupStage.h"

#include "Base/Log/Log.h"
#include "Features/Storage/HomePlaces.h"
#include "Features/Storage/VolumeInfo.h"

namespace Features::Storage {

namespace {

// Paths go to the log at debug level only, the home folder as "~".
QString pathForLog(const QString& path, const QString& home)
{
    if (!home.isEmpty() && (path == home || path.startsWith(home + u'/')))
        return u'~' + path.mid(home.size());
    return path;
}

} // namespace

CleanupStage::CleanupStage(CleanupRules rules, QObject* parent)
    : QObject(parent)
    , m_rules(std::move(rules))
{
}

CleanupStage& CleanupStage::shared()
{
    static CleanupStage stage(CleanupRules::forPerson(HomePlaces::current(), VolumeInfo::system()));
    return stage;
}

bool CleanupStage::stage(const StagedItem& item)
{
    if (!m_rules.isAllowed(item.path)) {
        Base::Log::storage().debug("Refused to stage {}: outside what may be removed",
                                   Base::pub(pathForLog(item.path, m_rules.home())));
        return false;
    }
    if (!contains(item.path)) {
        m_items.append(item);
        emit itemsChanged();
    }
    return true;
}

void CleanupStage::unstage(const QString& path)
{
    const qsizetype removed = m_items.removeIf([&path](const StagedItem& item) { return item.path == path; });
    if (removed > 0)
        emit itemsChanged();
    if (m_items.isEmpty())
        setFailures({});
}

bool CleanupStage::contains(const QString& path) const
{
    return std::any_of(m_items.cbegin(), m_items.cend(), [&path](const StagedItem& item) { return item.path == path; });
}

void CleanupStage::clear()
{
    setItems({});
    setFailures({});
    setLeftBehind(0);
}

qint64 CleanupStage::total() const
{
    qint64 total = 0;
    for (const StagedItem& item : m_items)
        total += item.bytes.value_or(0);
    return total;
}

void CleanupStage::setItems(QList<StagedItem> items)
{
    if (items == m_items)
        return;
    m_items = std::move(items);
    emit itemsChanged();
}

void CleanupStage::setFailures(QStringList failures)
{
    if (failures == m_failures)
        return;
    m_failures = std::move(failures);
    emit failuresChanged();
}

void CleanupStage::setLeftBehind(int leftBehind)
{
    if (leftBehind == m_leftBehind)
        return;
    m_leftBehind = leftBehind;
    emit leftBehindChanged();
}

} // namespace Features::Storage
