#include "Support/DesktopPeers.h"

#include "Support/ClipboardOwnerClient.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QThread>

namespace {

int peerConnectionCount = 0;

// A 1×1 PNG: what a copied picture offers.
const QByteArray copiedPicture = QByteArray::fromBase64(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR4nGNgYPj/HwADAgH/ZUfN1wAAAABJRU5ErkJggg==");

} // namespace

QList<DesktopPeers::Peer> DesktopPeers::all()
{
    return {Peer::xfconf,        Peer::dconf,       Peer::fileManager,   Peer::mediaPlayer,
            Peer::notifications, Peer::logind,      Peer::screenSaver,   Peer::accessibility,
            Peer::networkManager, Peer::udisks,     Peer::upower,        Peer::clipboardOwner,
            Peer::primaryOwner,   Peer::trayHost};
}

QString DesktopPeers::nameOf(Peer peer)
{
    switch (peer) {
    case Peer::xfconf: return QStringLiteral("xfconf");
    case Peer::dconf: return QStringLiteral("dconf");
    case Peer::fileManager: return QStringLiteral("fileManager");
    case Peer::mediaPlayer: return QStringLiteral("mediaPlayer");
    case Peer::notifications: return QStringLiteral("notifications");
    case Peer::logind: return QStringLiteral("logind");
    case Peer::screenSaver: return QStringLiteral("screenSaver");
    case Peer::accessibility: return QStringLiteral("accessibility");
    case Peer::networkManager: return QStringLiteral("networkManager");
    case Peer::udisks: return QStringLiteral("udisks");
    case Peer::upower: return QStringLiteral("upower");
    case Peer::clipboardOwner: return QStringLiteral("clipboardOwner");
    case Peer::primaryOwner: return QStringLiteral("primaryOwner");
    case Peer::trayHost: return QStringLiteral("trayHost");
    case Peer::accessibilityLauncher: return QStringLiteral("accessibilityLauncher");
    }
    return {};
}

std::optional<DesktopPeers::Peer> DesktopPeers::named(const QString& name)
{
    for (const Peer peer : all()) {
        if (nameOf(peer) == name)
            return peer;
    }
    return std::nullopt;
}


bool DesktopPeers::isInstalled()
{
    return PrivateBus::isInstalled() && PrivateXfconfd::isInstalled();
}

DesktopPeers::DesktopPeers(const QByteArray& display)
    : m_thread(std::make_unique<QThread>())
{
    if (!display.isEmpty()) {
        m_clipboardOwner = std::make_unique<ClipboardOwnerClient>(display, "CLIPBOARD");
        m_clipboardOwner->copyAs({{"image/png", copiedPicture}, {"UTF8_STRING", "copied elsewhere"}});
        m_clipboardOwner->serveInBackground();
        m_primaryOwner = std::make_unique<ClipboardOwnerClient>(display, "PRIMARY");
        m_primaryOwner->copy("selected elsewhere", false);
        m_primaryOwner->serveInBackground();
    }
    if (!m_session.isRunning() || !m_system.isRunning()) {
        m_problem = m_session.isRunning() ? m_system.problem() : m_session.problem();
        return;
    }
    m_xfconfd = std::make_unique<PrivateXfconfd>(m_session.address());
    if (!m_xfconfd->isRunning()) {
        m_problem = m_xfconfd->problem();
        return;
    }
    m_thread->setObjectName(QStringLiteral("desktop peers"));
    m_thread->start();
    const QString& session = m_session.address();
    const QString& system = m_system.address();
    serve(Peer::dconf, session, {QStringLiteral("ca.desrt.dconf")});
    serve(Peer::fileManager, session, {QStringLiteral("org.freedesktop.FileManager1")});
    serve(Peer::mediaPlayer, session, {QStringLiteral("org.mpris.MediaPlayer2.standin")});
    serve(Peer::notifications, session, {QStringLiteral("org.freedesktop.Notifications")});
    serve(Peer::screenSaver, session, {QStringLiteral("org.freedesktop.ScreenSaver")});
    // The accessibility bus is this bus, its registry a stand-in on it. Its
    // launcher answers however the registry behaves: Qt's own bridge asks
    // the launcher on the GUI thread as the first window shows, with D-Bus's
    // default timeout, and nothing of ours can stop it.
    serve(Peer::accessibility, session, {QStringLiteral("org.a11y.atspi.Registry")});
    serve(Peer::accessibilityLauncher, session, {QStringLiteral("org.a11y.Bus")});
    serve(Peer::logind, system, {QStringLiteral("org.freedesktop.login1")});
    serve(Peer::networkManager, system, {QStringLiteral("org.freedesktop.NetworkManager")});
    serve(Peer::udisks, system, {QStringLiteral("org.freedesktop.UDisks2")});
    serve(Peer::upower, system, {QStringLiteral("org.freedesktop.UPower")});
    serve(Peer::trayHost, session, {});
    for (const Served& served : m_served) {
        if (served.peer == Peer::notifications) {
            served.object->answer(QStringLiteral("GetCapabilities"), {QStringList{QStringLiteral("body")}});
            served.object->answer(QStringLiteral("GetServerInformation"),
                                  {QStringLiteral("stand-in"), QStringLiteral("tessary"), QStringLiteral("1"),
                                   QStringLiteral("1.2")});
            served.object->answer(QStringLiteral("Notify"), {QVariant::fromValue(1u)});
        } else if (served.peer == Peer::accessibilityLauncher) {
            served.object->answer(QStringLiteral("GetAddress"), {session});
        }
    }
}

void DesktopPeers::serve(Peer peer, const QString& address, const QStringList& names)
{
    if (!m_problem.isEmpty())
        return;
    const QString name = QStringLiteral("tessary-test-peer-%1").arg(++peerConnectionCount);
    QDBusConnection connection = QDBusConnection::connectToBus(address, name);
    auto object = std::make_unique<StandInPeer>();
    bool serving = connection.isConnected()
                   && connection.registerVirtualObject(QStringLiteral("/"), object.get(), QDBusConnection::SubPath);
    for (const QString& service : names)
        serving = serving && connection.registerService(service);
    object->moveToThread(m_thread.get());
    if (!serving)
        m_problem = QStringLiteral("the stand-in for %1 could not serve: %2")
                        .arg(nameOf(peer), connection.lastError().message());
    m_served.push_back({peer, name, std::move(object)});
}

DesktopPeers::~DesktopPeers()
{
    m_clipboardOwner.reset();
    m_primaryOwner.reset();
    for (const Served& served : m_served) {
        QDBusConnection(served.connection).unregisterObject(QStringLiteral("/"), QDBusConnection::UnregisterTree);
        QDBusConnection::disconnectFromBus(served.connection);
    }
    m_thread->quit();
    m_thread->wait();
    m_served.clear();
}

QProcessEnvironment DesktopPeers::environment() const
{
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_session.address());
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_system.address());
    environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("XFCE"));
    return environment;
}

void DesktopPeers::useInThisProcess() const
{
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_session.address().toUtf8());
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_system.address().toUtf8());
    qputenv("XDG_CURRENT_DESKTOP", "XFCE");
}

void DesktopPeers::stall(Peer peer)
{
    if (peer == Peer::xfconf) {
        if (m_xfconfd)
            m_xfconfd->stall();
        return;
    }
    if (peer == Peer::clipboardOwner || peer == Peer::primaryOwner) {
        if (ClipboardOwnerClient* owner = (peer == Peer::clipboardOwner ? m_clipboardOwner : m_primaryOwner).get())
            owner->stopAnswering();
        return;
    }
    for (const Served& served : m_served) {
        if (served.peer != peer)
            continue;
        served.object->stall();
        if (peer == Peer::trayHost)
            QDBusConnection(served.connection).registerService(QStringLiteral("org.kde.StatusNotifierWatcher"));
    }
}

int DesktopPeers::callsTo(Peer peer) const
{
    for (const Served& served : m_served) {
        if (served.peer == peer)
            return served.object->callCount();
    }
    return 0;
}
