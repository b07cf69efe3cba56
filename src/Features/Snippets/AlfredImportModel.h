#pragma once

#include "Base/Result.h"
#include "Features/Snippets/AlfredImportPlan.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace Base {
class QueuedWork;
}

namespace Features::Snippets {

struct AlfredCollection;

// Reads a chosen Alfred collection away from the GUI thread and publishes
// either its plan or the sentence saying why there is none. Only the newest
// read's result is taken. GUI thread only.
class AlfredImportModel : public QObject {
    Q_OBJECT

public:
    using ArchiveRead = std::function<Base::Result<AlfredCollection>(const QString& path, std::function<bool()> shouldStop)>;

    explicit AlfredImportModel(QObject* parent = nullptr);
    // `read` runs on the model's queue.
    explicit AlfredImportModel(ArchiveRead read, QObject* parent = nullptr);
    ~AlfredImportModel() override;

    static inline const QString queueLabel = QStringLiteral("com.tessary.snippets.alfredImport");

    const std::optional<AlfredImportPlan>& plan() const { return m_plan; }
    const std::optional<QString>& error() const { return m_error; }
    bool isReading() const { return m_isReading; }

    // `existing` is asked once the archive is read, so duplicates are judged
    // against the snippets of that moment.
    void read(const QString& archivePath, std::function<QList<Snippet>()> existing);
    // The sheet went away, by Cancel, Import or otherwise.
    void dismissPlan();
    // The alert went away.
    void dismissError();

signals:
    void planChanged();
    void errorChanged();
    void readingChanged();

private:
    void receive(const Base::Result<AlfredCollection>& read, const std::function<QList<Snippet>()>& existing);
    void setReading(bool isReading);
    void setError(std::optional<QString> error);
    void setPlan(std::optional<AlfredImportPlan> plan);

    ArchiveRead m_read;
    std::optional<AlfredImportPlan> m_plan;
    std::optional<QString> m_error;
    bool m_isReading = false;
    // Set when the model goes, so that a read nobody waits for stops early.
    std::shared_ptr<std::atomic<bool>> m_closing = std::make_shared<std::atomic<bool>>(false);
    std::unique_ptr<Base::QueuedWork> m_work;
};

} // namespace Features::Snippets
