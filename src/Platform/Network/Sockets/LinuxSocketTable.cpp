#include "Platform/Network/Sockets/LinuxSocketTable.h"

#include "Base/Files/FileDescriptor.h"
#include "Platform/Network/Sockets/SocketDiagMessages.h"
#include "Platform/Network/Sockets/TcpTableText.h"

#include <QFile>

#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <cerrno>
#include <cstring>

namespace Platform::Linux {

namespace {

constexpr qsizetype diagBufferSize = 64 * 1024;

Base::FileDescriptor diagSocket()
{
    Base::FileDescriptor socket(::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG));
    // A kernel that never answers must not hold the proxy's loop.
    const timeval wait{1, 0};
    if (socket.isValid())
        ::setsockopt(socket.get(), SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    return socket;
}

// Asks the kernel one question and reads its answers to the end; none when
// netlink cannot be used or the answer cannot be read.
std::optional<QList<SocketTable::Entry>> askSocketDiag(const Base::FileDescriptor& socket, const QByteArray& request,
                                                       bool isDump, QList<SocketTable::TransferCount>* counts = nullptr)
{
    if (!socket.isValid())
        return std::nullopt;
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    if (::sendto(socket.get(), request.constData(), size_t(request.size()), 0, reinterpret_cast<sockaddr*>(&kernel),
                 sizeof kernel) != request.size())
        return std::nullopt;
    QList<SocketTable::Entry> entries;
    QByteArray buffer(diagBufferSize, Qt::Uninitialized);
    for (;;) {
        const ssize_t count = ::recv(socket.get(), buffer.data(), size_t(buffer.size()), 0);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return std::nullopt;
        int error = 0;
        const auto reading = SocketDiagMessages::parse(QByteArrayView(buffer).first(count), entries, &error, counts);
        // A question about one socket that is not there is answered ENOENT.
        if (reading == SocketDiagMessages::Reading::failed)
            return !isDump && error == ENOENT ? std::optional(entries) : std::nullopt;
        if (reading == SocketDiagMessages::Reading::done || !isDump)
            return entries;
    }
}

bool isIpv4(const SocketEndpoint& endpoint)
{
    return endpoint.address.size() == 4;
}

// An IPv4 end as an IPv6 socket that took it sees it: ::ffff:a.b.c.d.
SocketEndpoint mappedToIpv6(const SocketEndpoint& endpoint)
{
    QByteArray address(10, '\0');
    address.append("\xff\xff", 2);
    address.append(endpoint.address);
    return {address, endpoint.port};
}

} // namespace

LinuxSocketTable::LinuxSocketTable(QString procNet, bool useNetlink)
    : m_procNet(std::move(procNet))
    , m_useNetlink(useNetlink)
{
}

std::optional<QList<SocketTable::Entry>> LinuxSocketTable::dump(quint32 states)
{
    if (!m_useNetlink)
        return std::nullopt;
    const Base::FileDescriptor socket = diagSocket();
    const auto four = askSocketDiag(socket, SocketDiagMessages::dumpRequest(AF_INET, states), true);
    const auto six = askSocketDiag(socket, SocketDiagMessages::dumpRequest(AF_INET6, states), true);
    if (four && six)
        return *four + *six;
    return std::nullopt;
}

std::optional<QList<SocketTable::TransferCount>> LinuxSocketTable::transferCounts()
{
    if (!m_useNetlink)
        return std::nullopt;
    const Base::FileDescriptor socket = diagSocket();
    QList<TransferCount> counts;
    for (int family : {AF_INET, AF_INET6})
        if (!askSocketDiag(socket, SocketDiagMessages::countsRequest(family), true, &counts))
            return std::nullopt;
    return counts;
}

std::optional<QList<SocketTable::Entry>> LinuxSocketTable::entries()
{
    if (auto all = dump(0xfff))
        return all;
    return textEntries();
}

std::optional<QList<SocketTable::Entry>> LinuxSocketTable::listening()
{
    if (auto found = dump(1u << listeningState))
        return found;
    return onlyListening(textEntries());
}

std::optional<SocketTable::Entry> LinuxSocketTable::find(const SocketEndpoint& local, const SocketEndpoint& remote)
{
    if (m_useNetlink) {
        std::optional<QList<Entry>> found = askAboutOne(isIpv4(local) ? AF_INET : AF_INET6, local, remote);
        if (found && found->isEmpty() && isIpv4(local) && isIpv4(remote))
            found = askAboutOne(AF_INET6, mappedToIpv6(local), mappedToIpv6(remote));
        if (found)
            return found->isEmpty() ? std::nullopt : std::optional(found->first());
    }
    const std::optional<QList<Entry>> all = textEntries();
    if (!all)
        return std::nullopt;
    for (const Entry& entry : *all) {
        if ((entry.local == local && entry.remote == remote)
            || (isIpv4(local) && entry.local == mappedToIpv6(local) && entry.remote == mappedToIpv6(remote)))
            return entry;
    }
    return std::nullopt;
}

std::optional<QList<SocketTable::Entry>> LinuxSocketTable::askAboutOne(int family, const SocketEndpoint& local,
                                                                       const SocketEndpoint& remote)
{
    std::lock_guard lock(m_lock);
    if (!m_question.isValid())
        m_question = diagSocket();
    std::optional<QList<Entry>> found =
        askSocketDiag(m_question, SocketDiagMessages::findRequest(family, local, remote), false);
    // An answer that did not come in time may still come: the next question gets a socket of its own.
    if (!found)
        m_question.reset();
    return found;
}

std::optional<QList<SocketTable::Entry>> LinuxSocketTable::textEntries() const
{
    QList<Entry> entries;
    bool readAny = false;
    for (const char* name : {"/tcp", "/tcp6"}) {
        QFile file(m_procNet + QLatin1String(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        readAny = true;
        entries += TcpTableText::parse(file.readAll());
    }
    if (!readAny)
        return std::nullopt;
    return entries;
}

} // namespace Platform::Linux
