#pragma once

#include "Platform/Camera/CameraActivity.h"

#include "Base/Threads/QueuedWork.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace Platform::Linux {

// A camera is in use while a process we can see holds one of its video
// nodes open: the character devices of major 81 named video* in /dev, looked
// for among the descriptor links in /proc/<pid>/fd. Processes of other users
// are invisible unless we run as root.
class ProcCameraActivity : public CameraActivity {
public:
    explicit ProcCameraActivity(const QString& deviceFolder = QStringLiteral("/dev"),
                                const QString& procFolder = QStringLiteral("/proc"));

    std::optional<bool> anyCameraRunning() override;
    void anyCameraRunning(Answer answer) override;

    // The paths of the video nodes in `deviceFolder`, as descriptor links name them.
    static QList<QByteArray> videoNodes(const QByteArray& deviceFolder);
    // Whether a process under `procFolder` holds one of `nodes` open.
    static bool anyHolds(const QByteArray& procFolder, const QList<QByteArray>& nodes);

private:
    static std::optional<bool> read(const QByteArray& deviceFolder, const QByteArray& procFolder);

    QByteArray m_deviceFolder;
    QByteArray m_procFolder;
    Base::QueuedWork m_work{QStringLiteral("com.tessary.camera.activity")};
};

} // namespace Platform::Linux
