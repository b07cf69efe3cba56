#pragma once

#include "Platform/Hardware/Processes/ProcessIdentities.h"

#include <QHash>
#include <QIcon>
#include <QObject>
#include <QSet>

#include <memory>
#include <optional>

namespace Base {
class QueuedWork;
}

namespace Core {

// The icon drawn beside a process: its application's, once known, else the
// file icon of its executable ("/bin/sh" for one without). A process is one
// pid at one start time, so a pid used again never shows the icon of the
// process that had it before. Each process's application is asked for once,
// on the "com.tessary.app.process-icons" queue; `iconChanged` says when it
// arrived. Used on the GUI thread.
class ProcessIconCache : public QObject {
    Q_OBJECT
public:
    explicit ProcessIconCache(Platform::ProcessIdentities& identities, QObject* parent = nullptr);
    ~ProcessIconCache() override;

    QIcon icon(qint32 pid, quint64 startTime, const std::optional<QString>& executablePath);
    // The application found for the process; nothing before the answer came
    // or when none claims it.
    std::optional<Platform::ProcessIdentities::Application> application(qint32 pid, quint64 startTime) const;
    // Forgets every process and icon known, once no view shows them: each
    // is looked up afresh when next asked for, and a look-up still on its
    // way is dropped.
    void letGo();

signals:
    void iconChanged(qint32 pid);

private:
    struct Known {
        quint64 startTime = 0;
        std::optional<Platform::ProcessIdentities::Application> application;
        QIcon icon;
    };

    void lookUp(qint32 pid, quint64 startTime);
    void found(qint32 pid, quint64 startTime, const std::optional<Platform::ProcessIdentities::Application>& application);
    QIcon fileIcon(const QString& path);

    Platform::ProcessIdentities& m_identities;
    QHash<qint32, Known> m_byProcess;
    QHash<qint32, quint64> m_asking;
    QHash<QString, QIcon> m_byPath;
    // Last, so that it is ended first and no look-up outlives the cache.
    std::unique_ptr<Base::QueuedWork> m_lookUps;
};

} // namespace Core
