#include "Features/NetworkInspector/Proxy/ProxyServer.h"

#include "Base/Log/Log.h"
#include "Features/NetworkInspector/Proxy/ProxyConnection.h"
#include "Features/NetworkInspector/Proxy/ProxyContext.h"
#include "Features/NetworkInspector/Proxy/ProxyTexts.h"
#include "Platform/Network/Proxy/ProxyEventLoop.h"
#include "Platform/Network/Proxy/ProxyListener.h"
#include "Platform/Network/Proxy/ProxySockets.h"
#include "Platform/Network/Proxy/ProxyStream.h"
#include "Platform/Network/Sockets/SocketTable.h"

#include <unistd.h>

namespace Features::NetworkInspector {

namespace {

void stopListening(ProxyContext& context)
{
    context.listener.reset();
    context.boundPort.reset();
    std::unordered_map<const ProxyConnection*, std::shared_ptr<ProxyConnection>> connections;
    connections.swap(context.connections);
    for (const auto& [key, connection] : connections)
        connection->cancelStreams();
}

// TCP says nothing of who is at the other end: the kernel's socket table
// does. Only this user's programs may use the proxy, or their cookies would
// land in this user's captures.
bool isThisUsers(ProxyContext& context, const Platform::ProxyStream& client)
{
    const std::optional<Platform::SocketTable::Entry> entry =
        context.socketTable.find(client.remoteEndpoint(), client.localEndpoint());
    return entry && entry->user == ::getuid();
}

void accept(const std::shared_ptr<ProxyContext>& context, std::unique_ptr<Platform::ProxyStream> client)
{
    if (!isThisUsers(*context, *client)) {
        Base::Log::network().notice("Network inspector closed a connection from another user");
        return;
    }
    auto connection = std::make_shared<ProxyConnection>(context, std::move(client));
    context->connections.emplace(connection.get(), connection);
    connection->start();
}

void startListening(const std::shared_ptr<ProxyContext>& context)
{
    stopListening(*context);
    const quint16 port = context->configuration().port;
    Platform::ProxyEventLoop::Listening listening =
        context->loop->listen(port, [weak = std::weak_ptr(context)](std::unique_ptr<Platform::ProxyStream> client) {
            if (const std::shared_ptr<ProxyContext> context = weak.lock())
                accept(context, std::move(client));
        });
    if (!listening.listener) {
        if (context->callbacks.onStopped)
            context->callbacks.onStopped(ProxyTexts::listenerFailure(listening.error, port));
        return;
    }
    context->listener = std::move(listening.listener);
    context->boundPort = context->listener->port();
    if (context->callbacks.onStarted)
        context->callbacks.onStarted(*context->boundPort);
}

} // namespace

ProxyServer::ProxyServer(Platform::ProxySockets& sockets, Platform::SocketTable& socketTable,
                         Core::ProxyConfiguration configuration, ProxyCallbacks callbacks, ClientAttribution attribution,
                         OriginLimits limits)
    : m_context(std::make_shared<ProxyContext>(sockets, socketTable, std::move(callbacks), std::move(attribution),
                                               configuration, limits))
{
}

ProxyServer::~ProxyServer()
{
    if (!m_loop)
        return;
    stop();
    m_loop.reset();
    // The loop has gone: whatever it did not reach is dropped here.
    m_context->listener.reset();
    m_context->connections.clear();
}

void ProxyServer::start()
{
    if (!m_loop) {
        m_loop = m_context->sockets.makeLoop();
        m_context->loop = m_loop.get();
    }
    m_loop->post([context = m_context] { startListening(context); });
}

void ProxyServer::stop()
{
    if (m_loop)
        m_loop->post([context = m_context] { stopListening(*context); });
}

Core::ProxyConfiguration ProxyServer::configuration() const
{
    return m_context->configuration();
}

void ProxyServer::setConfiguration(const Core::ProxyConfiguration& configuration)
{
    m_context->setConfiguration(configuration);
}

bool ProxyServer::isCapturing() const
{
    return m_context->capturing.load();
}

void ProxyServer::setCapturing(bool capturing)
{
    m_context->capturing.store(capturing);
}

} // namespace Features::NetworkInspector
