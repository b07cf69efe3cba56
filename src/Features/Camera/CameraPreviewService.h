#pragma once

#include "Features/Camera/CameraDevice.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace Features::Camera {

// Starts and stops capture sessions; every answer comes back on the GUI
// thread. Sessions are configured, started and stopped on the driver's own
// queue "com.tessary.app.camera.session".
class CameraSessionDriving {
public:
    virtual ~CameraSessionDriving() = default;
    // Answers true when the session on that device runs; the driver holds it
    // from then on.
    virtual void start(const QString& deviceID, std::function<void(bool running)> completion) = 0;
    // Stops the session it holds, if any.
    virtual void stop(std::function<void()> completion) = 0;
};

// The camera preview's model: permission, the devices, the chosen one and a
// small state machine the window shows. Every request carries a generation;
// an answer of an older one changes nothing, and a session that started for
// an older one is stopped as it arrives, so no camera keeps running after
// the preview was closed or switched. GUI thread.
class CameraPreviewService : public QObject {
    Q_OBJECT
public:
    enum class Authorization { authorized, notDetermined, denied };
    enum class State { idle, asking, denied, noCamera, starting, running, failed };

    struct Sources {
        std::function<Authorization()> authorization;
        std::function<void(std::function<void(bool granted)>)> requestAccess;
        std::function<QList<CameraDevice>()> discover;
        std::function<std::optional<QString>()> savedDeviceID;
        std::function<void(const QString&)> saveDeviceID;
    };

    CameraPreviewService(CameraSessionDriving& driver, Sources sources, QObject* parent = nullptr);

    State state() const { return m_state; }
    // For `failed`: the device's name and why.
    const QString& failure() const { return m_failure; }
    const QList<CameraDevice>& devices() const { return m_devices; }
    const std::optional<QString>& selectedID() const { return m_selectedID; }
    qint64 generation() const { return m_generation; }

    void open();
    void close();
    void select(const QString& deviceID);

    // The sentence shown for a state.
    static QString sentence(State state, const QString& failure);

signals:
    void changed();

private:
    void startCamera(qint64 generation);
    void setState(State state, QString failure = {});

    CameraSessionDriving& m_driver;
    Sources m_sources;
    State m_state = State::idle;
    QString m_failure;
    QList<CameraDevice> m_devices;
    std::optional<QString> m_selectedID;
    qint64 m_generation = 0;
};

} // namespace Features::Camera
