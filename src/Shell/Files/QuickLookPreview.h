#pragma once

#include "Base/Threads/QueuedWork.h"

#include <QObject>
#include <QString>

namespace Platform {
class FilePreviewer;
}

namespace Shell {

// Shows a file for a quick look from any feature. A path where no file is
// leaves an earlier preview as it is; a later request overtakes an earlier
// one still being checked. The look at the file runs on the queue
// "com.tessary.app.quickLook". GUI thread.
class QuickLookPreview : public QObject {
    Q_OBJECT
public:
    explicit QuickLookPreview(Platform::FilePreviewer& previewer, QObject* parent = nullptr);
    ~QuickLookPreview() override;

    void show(const QString& path);

    // The file previewed last; empty before the first.
    const QString& path() const { return m_path; }

signals:
    void previewed(const QString& path);

private:
    void checked(const QString& path, bool exists);

    Platform::FilePreviewer& m_previewer;
    QString m_path;
    // Last, so that it is stopped before anything its work refers to goes.
    Base::QueuedWork m_work{QStringLiteral("com.tessary.app.quickLook")};
};

} // namespace Shell
