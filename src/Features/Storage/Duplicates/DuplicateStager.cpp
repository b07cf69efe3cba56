#include "Features/Storage/Duplicates/DuplicateStager.h"

#include "Base/Log/Log.h"
#include "Features/Storage/Duplicates/DuplicateScanner.h"
#include "Features/Storage/Duplicates/DuplicatesPage.h"
#include "Features/Storage/Scan/StorageService.h"
#include "Features/Storage/Stage/CleanupStage.h"

#include <QFileInfo>

namespace Features::Storage {

DuplicateStager::DuplicateStager(QString home, QObject* parent)
    : DuplicateStager(&DuplicateScanner::isIdentical, std::move(home), parent)
{
}

DuplicateStager::DuplicateStager(Comparison compare, QString home, QObject* parent)
    : QObject(parent)
    , m_compare(std::move(compare))
    , m_home(std::move(home))
{
}

DuplicateStager::~DuplicateStager() = default;

void DuplicateStager::run(const QList<Job>& jobs, const StorageService& service, CleanupStage& stage)
{
    QList<Job> work;
    int skipped = 0;
    for (const Job& job : jobs) {
        if (stage.contains(job.file.path))
            continue;
        if (job.file.freedBytes() > 0)
            work.append(job);
        else
            ++skipped;
    }
    if (isRunning()) {
        m_pending += work;
        m_total += int(work.size());
        m_running.skipped += skipped;
        emit changed();
        return;
    }
    m_pending = work;
    m_done = 0;
    m_total = int(work.size());
    m_running = Outcome{0, {}, skipped};
    m_outcome.reset();
    m_service = &service;
    m_stage = &stage;
    next();
}

void DuplicateStager::cancel()
{
    m_comparisons.cancel();
    m_pending.clear();
    m_checking.reset();
    m_total = 0;
    m_done = 0;
    m_outcome = m_running;
    emit changed();
}

void DuplicateStager::next()
{
    if (m_pending.isEmpty()) {
        m_checking.reset();
        m_outcome = m_running;
        m_total = 0;
        m_done = 0;
        emit changed();
        Base::Log::storage().notice("Staged {} extra copies, {} refused, {} clones skipped",
                                    Base::pub(m_running.staged), Base::pub(m_running.refused.size()),
                                    Base::pub(m_running.skipped));
        return;
    }
    const Job job = m_pending.takeFirst();
    m_checking = job.file.path;
    emit changed();
    m_comparisons.run([job, compare = m_compare] { return compare(job.file.path, job.kept.path); },
                      [this, job](bool identical) { finish(job, identical); });
}

void DuplicateStager::finish(const Job& job, bool identical)
{
    ++m_done;
    if (mayStage(job, identical) && m_stage->stage(DuplicatesPage::staged(job.file, job.kept, m_home)))
        ++m_running.staged;
    else
        m_running.refused.append(QFileInfo(job.file.path).fileName());
    next();
}

bool DuplicateStager::mayStage(const Job& job, bool identical) const
{
    if (!identical || !m_service || !m_stage)
        return false;
    const auto kept = m_service->keptCopy().constFind(job.group.digest);
    return kept != m_service->keptCopy().constEnd() && *kept == job.kept.path;
}

} // namespace Features::Storage
