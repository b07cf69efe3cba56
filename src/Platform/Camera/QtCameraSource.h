#pragma once

#include "Platform/Camera/CameraSource.h"

#include <QThread>

#include <memory>

namespace Platform::Linux {

class CameraSession;

// Cameras through Qt Multimedia (GStreamer's v4l2src), in the camera module
// opened at the first request. Listing, starting and stopping run in order
// on the thread "com.tessary.app.camera.session", started then; pictures are
// converted there too. Without the module there is no camera.
class QtCameraSource : public CameraSource {
public:
    // The module beside the running program.
    static QString defaultModulePath();

    explicit QtCameraSource(const QString& sysfsFolder = QStringLiteral("/sys"), const QString& modulePath = {});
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
    // The session, made from the module at the first call; nothing when the
    // module cannot be opened (said once).
    CameraSession* session();
    // False, with nothing run, without a session.
    template <typename Work>
    bool onSessionThread(Work work);

    QString m_sysfsFolder;
    QString m_modulePath;
    bool m_moduleMissing = false;
    QThread m_thread;
    std::unique_ptr<CameraSession> m_session;
};

} // namespace Platform::Linux
