#include "Features/Storage/Cleanup/DiskCleanupModel.h"

#include "Features/RecentFiles/RecentFile.h"
#include "Features/Storage/Cleanup/DiskCategories.h"
#include "Features/Storage/Scan/StorageService.h"

#include <QPointer>
#include <QThread>

#include <algorithm>
#include <numeric>

namespace Features::Storage {

namespace {

DiskCleanupModel::Source sourceFollowing(StorageService* service)
{
    if (!service)
        return {};
    return [weak = QPointer<StorageService>(service)]() -> std::optional<DiskCategories::Found> {
        const StorageService* alive = weak.data();
        if (!alive)
            return std::nullopt;
        return DiskCategories::Found{alive->items(), alive->artifacts(), alive->downloads(), alive->orphans(),
                                     alive->largeOldFiles()};
    };
}

// The service's lists are shared until it writes to one, so lists that
// still share their data with the last build hold the same results.
bool isUntouched(const DiskCategories::Found& found, const DiskCategories::Found& built)
{
    return found.items.isSharedWith(built.items) && found.artifacts.isSharedWith(built.artifacts)
        && found.downloads.isSharedWith(built.downloads) && found.orphans.isSharedWith(built.orphans)
        && found.largeOldFiles.isSharedWith(built.largeOldFiles);
}

// Lets go of categories no one else holds, reading each candidate's strings
// a few candidates ahead: in largest-first order they lie all over the heap,
// and each release would otherwise wait for its own.
void releaseReadingAhead(QList<DiskCategory> categories)
{
    if (!categories.isDetached())
        return;
    constexpr qsizetype ahead = 8;
    for (DiskCategory& category : categories) {
        if (!category.candidates.isDetached())
            continue;
        DiskCandidate* candidates = category.candidates.data();
        const qsizetype count = category.candidates.size();
        for (qsizetype index = 0; index < count; ++index) {
            if (index + ahead < count) {
                DiskCandidate& next = candidates[index + ahead];
                for (QString* text : {&next.path, &next.name, &next.detail, &next.explanation})
                    __builtin_prefetch(text->data_ptr().d_ptr(), 1);
            }
            candidates[index] = DiskCandidate();
        }
    }
}

} // namespace

DiskCleanupModel::DiskCleanupModel(Source source, VolumeReader readVolume, Clock now, QObject* parent)
    : QObject(parent)
    , m_source(std::move(source))
    , m_readVolume(std::move(readVolume))
    , m_now(now ? std::move(now) : Clock([] { return QDateTime::currentDateTime(); }))
{
}

DiskCleanupModel::DiskCleanupModel(StorageService* service, VolumeReader readVolume, Clock now, QObject* parent)
    : DiskCleanupModel(sourceFollowing(service), std::move(readVolume), std::move(now), parent)
{
    if (!service)
        return;
    rebuild();
    connect(service, &StorageService::stateChanged, this, [this] {
        Q_ASSERT(QThread::currentThread() == thread());
        rebuild();
    });
}

void DiskCleanupModel::rebuild()
{
    if (!m_source)
        return;
    std::optional<DiskCategories::Found> found = m_source();
    if (!found)
        return;
    if (!(m_builtFrom && isUntouched(*found, *m_builtFrom)))
        publishCategories(DiskCategories::build(*found));
    m_builtFrom = std::move(found);
    std::optional<DiskVolumeSpace> volume = m_readVolume();
    if (volume != m_volume) {
        m_volume = std::move(volume);
        emit volumeChanged();
    }
}

void DiskCleanupModel::publishCategories(QList<DiskCategory> categories)
{
    if (categories != m_categories) {
        std::swap(m_categories, categories);
        releaseReadingAhead(std::move(categories));
        emit categoriesChanged();
        const DiskTicks before = m_ticks;
        m_ticks.applyDefaults(m_categories);
        if (m_ticks != before)
            emit ticksChanged();
    }
}

void DiskCleanupModel::setKindTicked(DiskCategoryKind kind, bool ticked)
{
    std::optional<DiskCategory> category;
    for (const DiskCategory& candidate : m_categories) {
        if (candidate.kind == kind)
            category = candidate;
    }
    m_ticks.setKind(kind, ticked, category);
    emit ticksChanged();
}

void DiskCleanupModel::setCandidateTicked(const DiskCandidate& candidate, bool ticked, const DiskCategory& category)
{
    m_ticks.setCandidate(candidate, ticked, category);
    emit ticksChanged();
}

bool DiskCleanupModel::isTicked(const DiskCandidate& candidate, DiskCategoryKind kind) const
{
    return m_ticks.ticked.contains(kind) && !m_ticks.excluded.contains(candidate.path);
}

qint64 DiskCleanupModel::bytes(const DiskCategory& category)
{
    return std::accumulate(category.candidates.cbegin(), category.candidates.cend(), qint64(0),
                           [](qint64 sum, const DiskCandidate& candidate) { return sum + candidate.bytes; });
}

qint64 DiskCleanupModel::found() const
{
    return std::accumulate(m_categories.cbegin(), m_categories.cend(), qint64(0),
                           [](qint64 sum, const DiskCategory& category) { return sum + bytes(category); });
}

QList<DiskCategory> DiskCleanupModel::categories(DiskCategoryGroup group) const
{
    QList<DiskCategory> inGroup;
    for (const DiskCategory& category : m_categories) {
        if (DiskCategoryKinds::group(category.kind) == group)
            inGroup.append(category);
    }
    return inGroup;
}

qint64 DiskCleanupModel::total(DiskCategoryGroup group) const
{
    qint64 sum = 0;
    for (const DiskCategory& category : m_categories) {
        if (DiskCategoryKinds::group(category.kind) == group)
            sum += bytes(category);
    }
    return sum;
}

Core::TickState DiskCleanupModel::tickState(const DiskCategory& category) const
{
    if (!m_ticks.ticked.contains(category.kind))
        return Core::TickState::off;
    const bool anyExcluded = std::any_of(category.candidates.cbegin(), category.candidates.cend(),
                                         [this](const DiskCandidate& candidate) { return m_ticks.excluded.contains(candidate.path); });
    return anyExcluded ? Core::TickState::partial : Core::TickState::on;
}

QList<StagedItem> DiskCleanupModel::chosen(std::optional<DiskCategoryGroup> group) const
{
    QList<StagedItem> items;
    const QDateTime now = m_now();
    for (const DiskTicks::Choice& choice : m_ticks.chosen(m_categories)) {
        if (!group || DiskCategoryKinds::group(choice.kind) == *group)
            items.append(staged(choice.candidate, choice.kind, now));
    }
    return items;
}

StagedItem DiskCleanupModel::staged(const DiskCandidate& candidate, DiskCategoryKind kind, const QDateTime& now)
{
    QString explanation = candidate.explanation;
    if (candidate.lastChanged)
        explanation = QStringLiteral("Last changed ") + RecentFiles::RecentFile::ago(*candidate.lastChanged, now)
            + QStringLiteral(". ") + candidate.explanation;
    return {candidate.path, DiskCategoryKinds::title(kind), candidate.bytes, candidate.safety, explanation,
            DiskCategoryKinds::activityWord(kind)};
}

QString DiskCleanupModel::symbol(DiskCategoryKind kind)
{
    switch (kind) {
    case DiskCategoryKind::caches: return QStringLiteral("archivebox");
    case DiskCategoryKind::logs: return QStringLiteral("doc.text");
    case DiskCategoryKind::xcodeBuildData: return QStringLiteral("hammer");
    case DiskCategoryKind::projectBuildOutput: return QStringLiteral("shippingbox");
    case DiskCategoryKind::packageCaches: return QStringLiteral("arrow.down.circle");
    case DiskCategoryKind::aiModels: return QStringLiteral("brain");
    case DiskCategoryKind::installers: return QStringLiteral("opticaldiscdrive");
    case DiskCategoryKind::developerData: return QStringLiteral("externaldrive.badge.person.crop");
    case DiskCategoryKind::oldDownloads: return QStringLiteral("tray.and.arrow.down");
    case DiskCategoryKind::leftovers: return QStringLiteral("puzzlepiece.extension");
    case DiskCategoryKind::largeFiles: return QStringLiteral("doc.richtext");
    }
    return {};
}

QColor DiskCleanupModel::tint(DiskCategoryKind kind)
{
    // The desktop's usual named colours: green, mint, teal, cyan, blue,
    // indigo, purple, pink, orange, yellow, red.
    switch (kind) {
    case DiskCategoryKind::caches: return QColor(0x34, 0xc7, 0x59);
    case DiskCategoryKind::logs: return QColor(0x00, 0xc7, 0xbe);
    case DiskCategoryKind::xcodeBuildData: return QColor(0x30, 0xb0, 0xc7);
    case DiskCategoryKind::projectBuildOutput: return QColor(0x32, 0xad, 0xe6);
    case DiskCategoryKind::packageCaches: return QColor(0x00, 0x7a, 0xff);
    case DiskCategoryKind::aiModels: return QColor(0x58, 0x56, 0xd6);
    case DiskCategoryKind::installers: return QColor(0xaf, 0x52, 0xde);
    case DiskCategoryKind::developerData: return QColor(0xff, 0x2d, 0x55);
    case DiskCategoryKind::oldDownloads: return QColor(0xff, 0x95, 0x00);
    case DiskCategoryKind::leftovers: return QColor(0xff, 0xcc, 0x00);
    case DiskCategoryKind::largeFiles: return QColor(0xff, 0x3b, 0x30);
    }
    return {};
}

} // namespace Features::Storage
