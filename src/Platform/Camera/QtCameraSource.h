#pragma once

#include "Platform/Camera/CameraSource.h"

#include <QThread>

#include <memory>

namespace Platform::Linux {

class QtCameraSession;

// Cameras through Qt Multimedia (GStreamer's v4l2src). Listing, starting and
// stopping run in order on the thread "com.tessary.app.camera.session",
// started at the first request; pictures are converted there too.
class QtCameraSource : public CameraSource {
public:
    explicit QtCameraSource(const QString& sysfsFolder = QStringLiteral("/sys"));
    ~QtCameraSource() override;

    void findDevices(std::function<void(QList<CameraDevice>)> answer) override;
    void start(const QString& id, std::function<void(bool running)> answer) override;
    void stop(std::function<void()> answer) override;

    // Whether the video node `node` ("video0") belongs to the computer: its
    // USB port reads "fixed" in sysfs `removable`, or it is not on USB.
    static bool isBuiltIn(const QString& sysfsFolder, const QString& node);
    // The node's name ("video0") for a device Qt lists by `id` and `name`:
    // the id when it is a /dev path, else the first node of that name.
    static QString nodeOf(const QString& sysfsFolder, const QString& id, const QString& name);

private:
    QtCameraSession& session();
    template <typename Work>
    void onSessionThread(Work work);

    QString m_sysfsFolder;
    QThread m_thread;
    std::unique_ptr<QtCameraSession> m_session;
};

} // namespace Platform::Linux
