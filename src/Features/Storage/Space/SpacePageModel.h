#pragma once

#include "Base/Threads/QueuedWork.h"
#include "Features/Storage/Space/FolderItem.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QThreadPool;

namespace Base {
class CancellationFlag;
}

namespace Platform {
class VolumeInfo;
}

namespace Features::Storage {


// The Space page's state: the trail of folders drilled into from a root, the
// measured children of the folder shown, the selected child, map or list,
// and the root's volume. Measures one folder at a time on the queue
// "com.tessary.app.disk.space"; every measured folder stays cached for the
// run, and a result that a later load superseded is dropped whole. Outlives
// the page, so coming back shows the same folder. GUI thread.
class SpacePageModel : public QObject {
    Q_OBJECT
public:
    enum class Mode { map, largest };

    struct Volume {
        QString name = QStringLiteral("Disk");
        std::optional<qint64> capacity;
        bool operator==(const Volume&) const = default;
    };

    // Measures the direct children of a folder, largest first; blocks, and
    // stops early once `isCancelled` answers true.
    using Measure = std::function<QList<FolderItem>(const QString& folder, const std::function<bool()>& isCancelled)>;

    struct Environment {
        Measure measure;
        const Platform::VolumeInfo* volumes = nullptr; // every volume reads as "Disk" without one
    };

    SpacePageModel(const QString& root, Environment environment, QObject* parent = nullptr);
    ~SpacePageModel() override;

    // Measures with FolderBreakdown on `pool`, the person's catalogue
    // measured apart; both `pool` and `volumes` must outlive the model.
    static Environment systemEnvironment(QThreadPool& pool, const Platform::VolumeInfo& volumes);

    static QString rawValue(Mode mode);
    static const QList<Mode>& allModes();

    const QStringList& path() const { return m_path; }
    const QString& current() const { return m_path.constLast(); }
    const QList<FolderItem>& entries() const { return m_entries; }
    bool isScanning() const { return m_isScanning; }
    std::optional<double> lastScanSeconds() const { return m_lastScanSeconds; }
    const std::optional<QString>& selection() const { return m_selection; }
    Mode mode() const { return m_mode; }
    const Volume& volume() const { return m_volume; }
    // The folder's size, each file of several links once.
    qint64 total() const;
    std::optional<FolderItem> selected() const;
    const QHash<QString, QList<FolderItem>>& cache() const { return m_cache; }

    void setSelection(const std::optional<QString>& selection);
    void setMode(Mode mode);

    // Starts over at another root; the current root, drilled down or not,
    // changes nothing.
    void setRoot(const QString& root);
    // Back to the folder at `index` of the trail, selecting the folder left
    // when its parent comes from the cache.
    void goTo(int index);
    void loadIfNeeded();
    // Shows the folder at the end of the trail, from the cache or measured.
    void load();
    // Goes into a folder child; anything else is ignored.
    void open(const FolderItem& item);
    // Measures the folder shown again, whatever the cache holds.
    void measureAgain();
    // Takes children that no longer exist out of the entries and the cache,
    // without measuring anything again.
    void dropMissing();
    // Stops the measurement in flight and forgets it: its result is never
    // taken, and the folder is measured again when next needed.
    void cancel();

signals:
    void pathChanged();
    void entriesChanged();
    // isScanning or lastScanSeconds.
    void scanningChanged();
    void selectionChanged();
    void modeChanged();
    void volumeChanged();

private:
    void readVolume();
    void supersede();
    void take(const QString& folder, const QList<FolderItem>& children, double seconds);
    void setPath(QStringList path);
    void setEntries(QList<FolderItem> entries);
    void setScanning(bool isScanning, std::optional<double> lastScanSeconds);

    Environment m_environment;
    QStringList m_path;
    QList<FolderItem> m_entries;
    bool m_isScanning = false;
    std::optional<double> m_lastScanSeconds;
    std::optional<QString> m_selection;
    Mode m_mode = Mode::map;
    Volume m_volume;
    QHash<QString, QList<FolderItem>> m_cache;
    std::shared_ptr<Base::CancellationFlag> m_cancelled;
    // Last, so that it is stopped before anything its work refers to goes.
    Base::QueuedWork m_measuring{QStringLiteral("com.tessary.app.disk.space")};
};

} // namespace Features::Storage
