#include "Platform/Camera/QtCameraSource.h"

#include <QCamera>
#include <QCameraDevice>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPointer>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>

#include <atomic>

namespace Platform::Linux {

namespace {

// How long a camera may take to report that it runs.
constexpr int cameraStartLimitMs = 8000;

QString firstLineOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readLine(256)).trimmed();
}

} // namespace

// Lives on the session thread: the camera, its capture session and the sink
// the pictures arrive in.
class QtCameraSession : public QObject {
public:
    explicit QtCameraSession(std::function<void(const QImage&)> deliver) : m_deliver(std::move(deliver))
    {
        // Frames come on GStreamer's streaming thread; one at a time is
        // converted and sent, the rest are dropped while it travels.
        QObject::connect(&m_sink, &QVideoSink::videoFrameChanged, &m_sink, [this](const QVideoFrame& frame) {
            if (!m_running.load() || m_frameInFlight.exchange(true))
                return;
            m_deliver(frame.toImage());
        }, Qt::DirectConnection);
    }

    ~QtCameraSession() override { end(); }

    void frameTaken() { m_frameInFlight.store(false); }

    void start(const QString& id, std::function<void(bool)> answer)
    {
        end();
        const QList<QCameraDevice> inputs = QMediaDevices::videoInputs();
        const auto device = std::find_if(inputs.cbegin(), inputs.cend(),
                                         [&](const QCameraDevice& input) { return QString::fromUtf8(input.id()) == id; });
        if (device == inputs.cend()) {
            answer(false);
            return;
        }
        m_camera = std::make_unique<QCamera>(*device);
        m_capture = std::make_unique<QMediaCaptureSession>();
        m_capture->setCamera(m_camera.get());
        m_capture->setVideoSink(&m_sink);
        auto answered = std::make_shared<std::function<void(bool)>>(std::move(answer));
        auto settle = [this, answered](bool running) {
            if (!*answered)
                return;
            std::exchange(*answered, {})(running);
            if (!running)
                end();
        };
        QObject::connect(m_camera.get(), &QCamera::activeChanged, m_camera.get(), [settle](bool active) {
            if (active)
                settle(true);
        });
        QObject::connect(m_camera.get(), &QCamera::errorOccurred, m_camera.get(),
                         [settle](QCamera::Error error) {
                             if (error != QCamera::NoError)
                                 settle(false);
                         });
        QTimer::singleShot(cameraStartLimitMs, m_camera.get(), [settle] { settle(false); });
        m_running.store(true);
        m_camera->start();
        if (m_camera && m_camera->isActive())
            settle(true);
    }

    void end()
    {
        m_running.store(false);
        if (m_camera)
            m_camera->stop();
        if (m_capture) {
            m_capture->setVideoSink(nullptr);
            m_capture->setCamera(nullptr);
        }
        m_capture.reset();
        m_camera.reset();
    }

private:
    std::function<void(const QImage&)> m_deliver;
    QVideoSink m_sink;
    std::unique_ptr<QCamera> m_camera;
    std::unique_ptr<QMediaCaptureSession> m_capture;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_frameInFlight{false};
};

QtCameraSource::QtCameraSource(const QString& sysfsFolder) : m_sysfsFolder(sysfsFolder)
{
    m_thread.setObjectName(QStringLiteral("com.tessary.app.camera.session"));
}

QtCameraSource::~QtCameraSource()
{
    if (!m_thread.isRunning())
        return;
    // The camera is stopped and its objects dropped on their own thread.
    QMetaObject::invokeMethod(m_session.get(), [this] { m_session.reset(); }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

QtCameraSession& QtCameraSource::session()
{
    if (!m_session) {
        m_session = std::make_unique<QtCameraSession>([this](const QImage& frame) {
            QMetaObject::invokeMethod(this, [this, frame] {
                if (m_session)
                    m_session->frameTaken();
                emit frameArrived(frame);
            }, Qt::QueuedConnection);
        });
        m_session->moveToThread(&m_thread);
        m_thread.start();
    }
    return *m_session;
}

template <typename Work>
void QtCameraSource::onSessionThread(Work work)
{
    QMetaObject::invokeMethod(&session(), std::move(work), Qt::QueuedConnection);
}

void QtCameraSource::findDevices(std::function<void(QList<CameraDevice>)> answer)
{
    onSessionThread([this, answer = std::move(answer)]() mutable {
        QList<CameraDevice> devices;
        for (const QCameraDevice& input : QMediaDevices::videoInputs()) {
            const QString id = QString::fromUtf8(input.id());
            const QString node = nodeOf(m_sysfsFolder, id, input.description());
            devices.append({id, input.description(), node.isEmpty() || isBuiltIn(m_sysfsFolder, node)});
        }
        QMetaObject::invokeMethod(this, [answer = std::move(answer), devices] { answer(devices); },
                                  Qt::QueuedConnection);
    });
}

void QtCameraSource::start(const QString& id, std::function<void(bool running)> answer)
{
    onSessionThread([this, id, answer = std::move(answer)]() mutable {
        m_session->start(id, [this, answer = std::move(answer)](bool running) {
            QMetaObject::invokeMethod(this, [answer, running] { answer(running); }, Qt::QueuedConnection);
        });
    });
}

void QtCameraSource::stop(std::function<void()> answer)
{
    if (!m_session) {
        QMetaObject::invokeMethod(this, std::move(answer), Qt::QueuedConnection);
        return;
    }
    onSessionThread([this, answer = std::move(answer)]() mutable {
        m_session->end();
        QMetaObject::invokeMethod(this, std::move(answer), Qt::QueuedConnection);
    });
}

QString QtCameraSource::nodeOf(const QString& sysfsFolder, const QString& id, const QString& name)
{
    if (id.startsWith(QLatin1String("/dev/video")))
        return id.mid(5);
    const QDir nodes(sysfsFolder + QStringLiteral("/class/video4linux"));
    for (const QString& node : nodes.entryList({QStringLiteral("video*")}, QDir::AllEntries | QDir::NoDotAndDotDot,
                                               QDir::Name)) {
        if (firstLineOf(nodes.filePath(node) + QStringLiteral("/name")) == name)
            return node;
    }
    return {};
}

bool QtCameraSource::isBuiltIn(const QString& sysfsFolder, const QString& node)
{
    // Up from the node's device to the USB device that carries it, if any.
    QString device = QFileInfo(sysfsFolder + QStringLiteral("/class/video4linux/") + node + QStringLiteral("/device"))
                         .canonicalFilePath();
    const QString top = QFileInfo(sysfsFolder).canonicalFilePath();
    while (!device.isEmpty() && device != top && device.startsWith(top)) {
        const QString removable = device + QStringLiteral("/removable");
        if (QFileInfo(device + QStringLiteral("/subsystem")).canonicalFilePath().endsWith(QLatin1String("/bus/usb"))
            && QFileInfo::exists(removable))
            return firstLineOf(removable) == QLatin1String("fixed");
        device = QFileInfo(device).path();
    }
    return true;
}

} // namespace Platform::Linux
