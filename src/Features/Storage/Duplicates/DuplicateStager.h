#pragma once

#include "Base/Threads/QueuedWork.h"
#include "Features/Storage/Duplicates/DuplicateGroup.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

namespace Features::Storage {

class CleanupStage;
class StorageService;

// Puts the extra copies of duplicate files on the cleanup stage, each only
// after a fresh byte-for-byte comparison with the copy that stays and only
// while that copy is still the one recorded as kept. One comparison at a time
// on the queue "com.tessary.app.disk.duplicates.verify"; everything else on
// the GUI thread. A stopped batch drops its late answers.
class DuplicateStager : public QObject {
    Q_OBJECT
public:
    struct Job {
        DuplicateFile file; // the copy to stage
        DuplicateFile kept; // the copy that stays
        DuplicateGroup group;
    };

    struct Outcome {
        int staged = 0;
        QStringList refused; // file names, in the order they failed
        int skipped = 0;     // would free nothing, so never compared
        bool operator==(const Outcome&) const = default;
    };

    // Blocks; runs on the stager's queue.
    using Comparison = std::function<bool(const QString& first, const QString& second)>;

    // Compares with DuplicateScanner.
    explicit DuplicateStager(QString home, QObject* parent = nullptr);
    DuplicateStager(Comparison compare, QString home, QObject* parent = nullptr);
    ~DuplicateStager() override;

    // Starts a batch, or adds the jobs to the one running.
    void run(const QList<Job>& jobs, const StorageService& service, CleanupStage& stage);
    void cancel();

    bool isRunning() const { return m_total > 0 && m_done < m_total; }
    const std::optional<QString>& checking() const { return m_checking; }
    int done() const { return m_done; }
    int total() const { return m_total; }
    const std::optional<Outcome>& outcome() const { return m_outcome; }

signals:
    void changed();

private:
    void next();
    void finish(const Job& job, bool identical);
    bool mayStage(const Job& job, bool identical) const;

    Comparison m_compare;
    QString m_home;
    std::optional<QString> m_checking;
    int m_done = 0;
    int m_total = 0;
    std::optional<Outcome> m_outcome;
    QList<Job> m_pending;
    Outcome m_running;
    QPointer<const StorageService> m_service;
    QPointer<CleanupStage> m_stage;
    // Last, so that a comparison in flight ends before the rest goes.
    Base::QueuedWork m_comparisons{QStringLiteral("com.tessary.app.disk.duplicates.verify")};
};

} // namespace Features::Storage
