#include "Platform/Camera/QtCameraSource.h"

#include "Base/Log/Log.h"
#include "Platform/Camera/CameraSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

namespace Platform::Linux {

namespace {

QString firstLineOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readLine(256)).trimmed();
}

} // namespace

QString QtCameraSource::defaultModulePath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/tessary-camera.so");
}

QtCameraSource::QtCameraSource(const QString& sysfsFolder, const QString& modulePath)
    : m_sysfsFolder(sysfsFolder)
    , m_modulePath(modulePath.isEmpty() ? defaultModulePath() : modulePath)
{
    m_thread.setObjectName(QStringLiteral("com.tessary.app.camera.session"));
}

QtCameraSource::~QtCameraSource()
{
    if (!m_thread.isRunning())
        return;
    // The camera is stopped and its objects dropped on their own thread.
    QMetaObject::invokeMethod(&m_session->object(), [this] { m_session.reset(); }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

CameraSession* QtCameraSource::session()
{
    if (m_session || m_moduleMissing)
        return m_session.get();
    // Opened once and never closed: GStreamer registers types that cannot
    // be unloaded.
    QLibrary module(m_modulePath);
    module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    const auto make = reinterpret_cast<CameraSession::Make>(module.resolve(CameraSession::makeSymbol));
    if (!make) {
        m_moduleMissing = true;
        Base::Log::camera().error("The camera module could not be opened: {}", Base::pub(module.errorString()));
        return nullptr;
    }
    m_session.reset(make([this](const QImage& frame) {
        QMetaObject::invokeMethod(this, [this, frame] {
            if (m_session)
                m_session->frameTaken();
            emit frameArrived(frame);
        }, Qt::QueuedConnection);
    }));
    m_session->object().moveToThread(&m_thread);
    m_thread.start();
    return m_session.get();
}

template <typename Work>
bool QtCameraSource::onSessionThread(Work work)
{
    CameraSession* running = session();
    if (!running)
        return false;
    QMetaObject::invokeMethod(&running->object(), std::move(work), Qt::QueuedConnection);
    return true;
}

void QtCameraSource::findDevices(std::function<void(QList<CameraDevice>)> answer)
{
    const bool asked = onSessionThread([this, answer]() mutable {
        QList<CameraDevice> devices;
        for (const CameraSession::Input& input : m_session->inputs()) {
            const QString node = nodeOf(m_sysfsFolder, input.id, input.name);
            devices.append({input.id, input.name, node.isEmpty() || isBuiltIn(m_sysfsFolder, node)});
        }
        QMetaObject::invokeMethod(this, [answer = std::move(answer), devices] { answer(devices); },
                                  Qt::QueuedConnection);
    });
    // Without the module there is no camera to list.
    if (!asked)
        QMetaObject::invokeMethod(this, [answer = std::move(answer)] { answer({}); }, Qt::QueuedConnection);
}

void QtCameraSource::start(const QString& id, std::function<void(bool running)> answer)
{
    const bool asked = onSessionThread([this, id, answer]() mutable {
        m_session->start(id, [this, answer = std::move(answer)](bool running) {
            QMetaObject::invokeMethod(this, [answer, running] { answer(running); }, Qt::QueuedConnection);
        });
    });
    if (!asked)
        QMetaObject::invokeMethod(this, [answer = std::move(answer)] { answer(false); }, Qt::QueuedConnection);
}

void QtCameraSource::stop(std::function<void()> answer)
{
    // Stopping never opens the module: nothing can run without it.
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
