#include "Features/Storage/Space/SpacePageModel.h"

#include "Base/Log/Log.h"
#include "Base/Threads/CancellationFlag.h"
#include "Features/Storage/Scan/FolderEntry.h"
#include "Features/Storage/Scan/HomePlaces.h"
#include "Features/Storage/Scan/ReclaimableCatalogue.h"
#include "Platform/Storage/VolumeInfo.h"
#include "Features/Storage/Space/FolderBreakdown.h"

#include <QElapsedTimer>
#include <QThreadPool>

namespace Features::Storage {

namespace {

bool spaceChildExists(const FolderItem& item)
{
    // Read without following links, so a link whose target went still counts.
    return FolderEntry::at(item.path).has_value();
}

QList<FolderItem> withoutMissing(const QList<FolderItem>& items)
{
    QList<FolderItem> kept;
    kept.reserve(items.size());
    for (const FolderItem& item : items) {
        if (spaceChildExists(item))
            kept.append(item);
    }
    return kept;
}

} // namespace

SpacePageModel::SpacePageModel(const QString& root, Environment environment, QObject* parent)
    : QObject(parent)
    , m_environment(std::move(environment))
    , m_path{root}
    , m_cancelled(std::make_shared<Base::CancellationFlag>())
{
    readVolume();
}

SpacePageModel::~SpacePageModel()
{
    // A measurement still running ends early, so the queue stops soon.
    m_cancelled->set();
}

SpacePageModel::Environment SpacePageModel::systemEnvironment(QThreadPool& pool, const Platform::VolumeInfo& volumes)
{
    return {[&pool, catalogue = ReclaimableCatalogue::all(HomePlaces::current())](
                const QString& folder, const std::function<bool()>& isCancelled) {
                return FolderBreakdown::scan(folder, catalogue, pool, isCancelled);
            },
        &volumes};
}

QString SpacePageModel::rawValue(Mode mode)
{
    switch (mode) {
    case Mode::map:
        return QStringLiteral("Map");
    case Mode::largest:
        return QStringLiteral("Largest");
    }
    return {};
}

const QList<SpacePageModel::Mode>& SpacePageModel::allModes()
{
    static const QList<Mode> modes{Mode::map, Mode::largest};
    return modes;
}

qint64 SpacePageModel::total() const
{
    qint64 sum = 0;
    // A file of several links once, as the folder measures one level up.
    for (const FolderItem& item : m_entries)
        sum += item.allocatedBytes - item.sharedBytes;
    return sum;
}

std::optional<FolderItem> SpacePageModel::selected() const
{
    if (!m_selection)
        return std::nullopt;
    for (const FolderItem& item : m_entries) {
        if (item.path == *m_selection)
            return item;
    }
    return std::nullopt;
}

void SpacePageModel::setSelection(const std::optional<QString>& selection)
{
    if (selection == m_selection)
        return;
    m_selection = selection;
    emit selectionChanged();
}

void SpacePageModel::setMode(Mode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    emit modeChanged();
}

void SpacePageModel::setRoot(const QString& root)
{
    if (root == m_path.constFirst())
        return;
    setPath({root});
    readVolume();
    load();
}

void SpacePageModel::goTo(int index)
{
    if (index < 0 || index >= m_path.size() - 1)
        return;
    const QString left = current();
    setPath(m_path.mid(0, index + 1));
    load();
    for (const FolderItem& item : m_entries) {
        if (item.path == left) {
            setSelection(left);
            break;
        }
    }
}

void SpacePageModel::loadIfNeeded()
{
    if (m_entries.isEmpty() && !m_isScanning)
        load();
}

void SpacePageModel::load()
{
    supersede();
    setSelection(std::nullopt);

    const QString folder = current();
    if (const auto cached = m_cache.constFind(folder); cached != m_cache.cend()) {
        setEntries(*cached);
        setScanning(false, m_lastScanSeconds);
        return;
    }

    m_cancelled = std::make_shared<Base::CancellationFlag>();
    setEntries({});
    setScanning(true, m_lastScanSeconds);
    struct Measured {
        QList<FolderItem> children;
        double seconds;
    };
    m_measuring.run(
        [folder, measure = m_environment.measure, isCancelled = Base::CancellationFlag::question(m_cancelled)] {
            QElapsedTimer clock;
            clock.start();
            QList<FolderItem> children = measure ? measure(folder, isCancelled) : QList<FolderItem>{};
            return Measured{std::move(children), double(clock.nsecsElapsed()) / 1e9};
        },
        [this, folder](const Measured& measured) { take(folder, measured.children, measured.seconds); });
}

void SpacePageModel::open(const FolderItem& item)
{
    if (!item.isDirectory)
        return;
    setPath(m_path + QStringList{item.path});
    load();
}

void SpacePageModel::measureAgain()
{
    m_cache.remove(current());
    load();
}

void SpacePageModel::dropMissing()
{
    setEntries(withoutMissing(m_entries));
    for (auto it = m_cache.begin(); it != m_cache.end(); ++it)
        it.value() = withoutMissing(it.value());
}

void SpacePageModel::cancel()
{
    if (!m_isScanning)
        return;
    supersede();
    setScanning(false, m_lastScanSeconds);
}

void SpacePageModel::readVolume()
{
    Volume volume;
    if (m_environment.volumes) {
        if (const auto reading = m_environment.volumes->read(m_path.constFirst())) {
            if (reading->name && !reading->name->isEmpty())
                volume.name = *reading->name;
            if (reading->total > 0)
                volume.capacity = reading->total;
        }
    }
    if (volume == m_volume)
        return;
    m_volume = volume;
    emit volumeChanged();
}

void SpacePageModel::supersede()
{
    m_cancelled->set();
    m_measuring.cancel();
}

void SpacePageModel::take(const QString& folder, const QList<FolderItem>& children, double seconds)
{
    m_cache.insert(folder, children);
    setEntries(children);
    setScanning(false, seconds);
    Base::Log::storage().notice("Space map measured {} items in {} s", Base::pub(children.size()),
                                Base::pub(QString::number(seconds, 'f', 2)));
}

void SpacePageModel::setPath(QStringList path)
{
    if (path == m_path)
        return;
    m_path = std::move(path);
    emit pathChanged();
}

void SpacePageModel::setEntries(QList<FolderItem> entries)
{
    if (entries == m_entries)
        return;
    m_entries = std::move(entries);
    emit entriesChanged();
}

void SpacePageModel::setScanning(bool isScanning, std::optional<double> lastScanSeconds)
{
    if (isScanning == m_isScanning && lastScanSeconds == m_lastScanSeconds)
        return;
    m_isScanning = isScanning;
    m_lastScanSeconds = lastScanSeconds;
    emit scanningChanged();
}

} // namespace Features::Storage
