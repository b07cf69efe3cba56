#include "Features/Snippets/AlfredImportModel.h"

#include "Base/Threads/SerialQueue.h"
#include "Features/Snippets/AlfredArchiveReader.h"
#include "Features/Snippets/AlfredCollection.h"

#include <QCoreApplication>
#include <QPointer>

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
    : QObject(parent), m_read(std::move(read)), m_queue(std::make_unique<Base::SerialQueue>(queueLabel))
{
}

AlfredImportModel::~AlfredImportModel()
{
    // The queue waits for the running read, which this makes short.
    m_closing->store(true);
}

void AlfredImportModel::read(const QString& archivePath, std::function<QList<Snippet>()> existing)
{
    const quint64 token = ++m_generation;
    setReading(true);
    setError(std::nullopt);
    QPointer<AlfredImportModel> self(this);
    m_queue->async([self, token, archivePath, existing = std::move(existing), read = m_read, closing = m_closing] {
        Base::Result<AlfredCollection> result = read(archivePath, [closing] { return closing->load(); });
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, token, result = std::move(result), existing] {
                if (self)
                    self->receive(token, result, existing);
            },
            Qt::QueuedConnection);
    });
}

void AlfredImportModel::receive(quint64 token, const Base::Result<AlfredCollection>& read,
                                const std::function<QList<Snippet>()>& existing)
{
    if (token != m_generation)
        return;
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
