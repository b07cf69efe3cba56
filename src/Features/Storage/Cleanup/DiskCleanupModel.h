#pragma once

#include "Core/Storage/TickState.h"
#include "Features/Storage/Cleanup/DiskCategories.h"
#include "Features/Storage/Cleanup/DiskCategory.h"
#include "Features/Storage/Cleanup/DiskTicks.h"
#include "Features/Storage/Scan/DiskVolumeSpace.h"
#include "Features/Storage/Stage/StagedItem.h"

#include <QColor>
#include <QDateTime>
#include <QObject>

#include <functional>
#include <optional>

namespace Features::Storage {

class StorageService;

// The Cleanup page's model: what the scans found sorted into the cleanup
// categories, the person's ticks over them and the home folder's volume.
// Re-derives itself on every change of the service and publishes only what
// really changed; the person's ticks survive every rebuild. GUI thread.
class DiskCleanupModel : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;
    using VolumeReader = std::function<std::optional<DiskVolumeSpace>()>;
    // What the scans found; nothing once the service has gone.
    using Source = std::function<std::optional<DiskCategories::Found>()>;

    // Follows every change of the service; with no service the model stays
    // empty. `readVolume` reads the home folder's volume; without a clock the
    // current time is used.
    DiskCleanupModel(StorageService* service, VolumeReader readVolume, Clock now = {}, QObject* parent = nullptr);
    // Rebuilds only when asked (tests, benchmarks).
    DiskCleanupModel(Source source, VolumeReader readVolume, Clock now = {}, QObject* parent = nullptr);

    const QList<DiskCategory>& categories() const { return m_categories; }
    const std::optional<DiskVolumeSpace>& volume() const { return m_volume; }
    const DiskTicks& ticks() const { return m_ticks; }

    // The two ways a page changes the ticks; each publishes one change.
    void setKindTicked(DiskCategoryKind kind, bool ticked);
    void setCandidateTicked(const DiskCandidate& candidate, bool ticked, const DiskCategory& category);
    bool isTicked(const DiskCandidate& candidate, DiskCategoryKind kind) const;

    qint64 found() const;
    QList<DiskCategory> categories(DiskCategoryGroup group) const;
    qint64 total(DiskCategoryGroup group) const;
    Core::TickState tickState(const DiskCategory& category) const;
    // What a cleanup of the ticks would move, in category and candidate order.
    QList<StagedItem> chosen(std::optional<DiskCategoryGroup> group = std::nullopt) const;

    static StagedItem staged(const DiskCandidate& candidate, DiskCategoryKind kind, const QDateTime& now);
    static qint64 bytes(const DiskCategory& category);
    static QString symbol(DiskCategoryKind kind);
    static QColor tint(DiskCategoryKind kind);

    // Runs one rebuild now, as a change of the service does.
    void rebuild();

signals:
    void categoriesChanged();
    void volumeChanged();
    void ticksChanged();

private:
    void publishCategories(QList<DiskCategory> categories);

    Source m_source;
    // The results the categories were last built from, to see at a glance
    // that nothing has been written to them since.
    std::optional<DiskCategories::Found> m_builtFrom;
    VolumeReader m_readVolume;
    Clock m_now;
    QList<DiskCategory> m_categories;
    std::optional<DiskVolumeSpace> m_volume;
    DiskTicks m_ticks;
};

} // namespace Features::Storage
