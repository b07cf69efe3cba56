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
// one still being checked. Where no previewer answers, the file opens in its
// default application only as every Open does: a program, script or launcher
// never, since its handler would run it; `refused` says so instead. The look
// at the file runs on the queue "com.tessary.app.quickLook". GUI thread.
class FilePreview : public QObject {
    Q_OBJECT
public:
    explicit FilePreview(Platform::FilePreviewer& previewer, QObject* parent = nullptr);
    ~FilePreview() override;

    void show(const QString& path);

    // The file previewed last; empty before the first.
    const QString& path() const { return m_path; }

    static QString programRefusal();

signals:
    void previewed(const QString& path);
    void refused(const QString& sentence);

private:
    struct Look {
        bool exists = false;
        bool mayOpen = false;
    };
    void checked(const QString& path, const Look& look);
    void noPreviewer(const QString& path, bool mayOpen);

    Platform::FilePreviewer& m_previewer;
    QString m_path;
    // Last, so that it is stopped before anything its work refers to goes.
    Base::QueuedWork m_work{QStringLiteral("com.tessary.app.quickLook")};
};

} // namespace Shell
