#include "Features/Snippets/AlfredImportModel.h"

#include "Base/Threads/QueuedWork.h"
#include "Features/Snippets/AlfredArchiveReader.h"
#include "Features/Snippets/AlfredCollection.h"

namespace Features::Snippets {

AlfredImportModel::AlfredImportModel(QObject* parent)
    : AlfredImportModel(
          [](const QString& path, std::function<bool()> shouldStop) {
              return AlfredArchiveReader(AlfredArchiveReader::Limits{}, &std::chrono::steady_clock::now,
                                         std::move(shouldStop))
                  .read(path);
          },
          parent)
{
}

AlfredImportModel::AlfredImportModel(ArchiveRead read, QObject* parent)
    : QObject(parent), m_read(std::move(read)), m_work(std::make_unique<Base::QueuedWork>(queueLabel))
{
}

AlfredImportModel::~AlfredImportModel()
{
    // The queue waits for the running read, which this makes short.
    m_closing->store(true);
}

void AlfredImportModel::read(const QString& archivePath, std::function<QList<Snippet>()> existing)
{
    setReading(true);
    setError(std::nullopt);
    m_work->runLatest(
        [archivePath, read = m_read, closing = m_closing] {
            return read(archivePath, [closing] { return closing->load(); });
        },
        [this, existing = std::move(existing)](const Base::Result<AlfredCollection>& result) {
            receive(result, existing);
        });
}

void AlfredImportModel::receive(const Base::Result<AlfredCollection>& read,
                                const std::function<QList<Snippet>()>& existing)
{
    setReading(false);
    if (!read.ok()) {
        setError(read.error());
        return;
    }
    setPlan(AlfredImportPlan::make(*read, existing ? existing() : QList<Snippet>{}));
}

void AlfredImportModel::dismissPlan()
{
    setPlan(std::nullopt);
}

void AlfredImportModel::dismissError()
{
    setError(std::nullopt);
}

void AlfredImportModel::setReading(bool isReading)
{
    if (m_isReading == isReading)
        return;
    m_isReading = isReading;
    emit readingChanged();
}

void AlfredImportModel::setError(std::optional<QString> error)
{
    if (m_error == error)
        return;
    m_error = std::move(error);
    emit errorChanged();
}

void AlfredImportModel::setPlan(std::optional<AlfredImportPlan> plan)
{
    if (!m_plan && !plan)
        return;
    m_plan = std::move(plan);
    emit planChanged();
}

} // namespace Features::Snippets
