#include "Platform/Network/Sockets/SocketDiagMessages.h"

#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>

#include <cstring>

namespace Platform {

namespace {

struct DiagRequest {
    nlmsghdr header;
    inet_diag_req_v2 request;
};

constexpr quint32 everyTcpState = 0xfff;
// A socket in time-wait has no descriptor, so no process to count it for;
// after many short connections they outnumber the rest by far.
constexpr quint32 timeWaitState = 6;
// Where the kernel's struct tcp_info keeps tcpi_bytes_acked and
// tcpi_bytes_received (since Linux 4.1; its layout only ever grows at the end).
constexpr qsizetype tcpInfoBytesAcked = 120;
constexpr qsizetype tcpInfoBytesReceived = 128;

// The tcp_info attribute after a socket's inet_diag_msg, when it is long
// enough to hold the transfer counts.
std::optional<std::pair<quint64, quint64>> transferCountsIn(QByteArrayView attributes)
{
    qsizetype at = 0;
    while (attributes.size() - at >= qsizetype(sizeof(rtattr))) {
        rtattr attribute;
        std::memcpy(&attribute, attributes.data() + at, sizeof attribute);
        if (attribute.rta_len < sizeof attribute || attribute.rta_len > attributes.size() - at)
            return std::nullopt;
        const QByteArrayView value = attributes.sliced(at + qsizetype(RTA_LENGTH(0)), attribute.rta_len - RTA_LENGTH(0));
        if (attribute.rta_type == INET_DIAG_INFO && value.size() >= tcpInfoBytesReceived + 8) {
            quint64 acked = 0;
            quint64 received = 0;
            std::memcpy(&acked, value.data() + tcpInfoBytesAcked, sizeof acked);
            std::memcpy(&received, value.data() + tcpInfoBytesReceived, sizeof received);
            return std::pair{received, acked};
        }
        at += qsizetype(RTA_ALIGN(attribute.rta_len));
    }
    return std::nullopt;
}

DiagRequest diagRequest(int family, quint16 flags)
{
    DiagRequest message{};
    message.header.nlmsg_len = sizeof message;
    message.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    message.header.nlmsg_flags = NLM_F_REQUEST | flags;
    message.request.sdiag_family = quint8(family);
    message.request.sdiag_protocol = IPPROTO_TCP;
    message.request.idiag_states = everyTcpState;
    message.request.id.idiag_cookie[0] = INET_DIAG_NOCOOKIE;
    message.request.id.idiag_cookie[1] = INET_DIAG_NOCOOKIE;
    return message;
}

QByteArray bytesOf(const DiagRequest& message)
{
    return QByteArray(reinterpret_cast<const char*>(&message), sizeof message);
}

void fillAddress(__be32 (&into)[4], const QByteArray& address)
{
    std::memcpy(into, address.constData(), std::min<size_t>(size_t(address.size()), sizeof into));
}

SocketEndpoint diagEndpoint(quint8 family, const __be32 (&address)[4], __be16 port)
{
    const qsizetype size = family == AF_INET6 ? 16 : 4;
    return {QByteArray(reinterpret_cast<const char*>(address), size), ntohs(port)};
}

} // namespace

QByteArray SocketDiagMessages::dumpRequest(int family, quint32 states)
{
    DiagRequest message = diagRequest(family, NLM_F_DUMP);
    message.request.idiag_states = states;
    return bytesOf(message);
}

QByteArray SocketDiagMessages::countsRequest(int family)
{
    DiagRequest message = diagRequest(family, NLM_F_DUMP);
    message.request.idiag_states = everyTcpState & ~(1u << timeWaitState);
    message.request.idiag_ext = quint8(1u << (INET_DIAG_INFO - 1));
    return bytesOf(message);
}

QByteArray SocketDiagMessages::findRequest(int family, const SocketEndpoint& local, const SocketEndpoint& remote)
{
    DiagRequest message = diagRequest(family, 0);
    message.request.id.idiag_sport = htons(local.port);
    message.request.id.idiag_dport = htons(remote.port);
    fillAddress(message.request.id.idiag_src, local.address);
    fillAddress(message.request.id.idiag_dst, remote.address);
    return bytesOf(message);
}

SocketDiagMessages::Reading SocketDiagMessages::parse(QByteArrayView datagram, QList<SocketTable::Entry>& into,
                                                      int* error, QList<SocketTable::TransferCount>* counts)
{
    qsizetype at = 0;
    while (datagram.size() - at >= qsizetype(sizeof(nlmsghdr))) {
        nlmsghdr header;
        std::memcpy(&header, datagram.data() + at, sizeof header);
        if (header.nlmsg_len < sizeof header || header.nlmsg_len > quint64(datagram.size() - at))
            return Reading::failed;
        const QByteArrayView payload = datagram.sliced(at + qsizetype(sizeof header), header.nlmsg_len - sizeof header);
        if (header.nlmsg_type == NLMSG_DONE)
            return Reading::done;
        if (header.nlmsg_type == NLMSG_ERROR) {
            nlmsgerr answer{};
            if (error && payload.size() >= qsizetype(sizeof answer)) {
                std::memcpy(&answer, payload.data(), sizeof answer);
                *error = -answer.error;
            }
            return Reading::failed;
        }
        if (header.nlmsg_type == SOCK_DIAG_BY_FAMILY) {
            if (payload.size() < qsizetype(sizeof(inet_diag_msg)))
                return Reading::failed;
            inet_diag_msg message;
            std::memcpy(&message, payload.data(), sizeof message);
            if (message.idiag_family == AF_INET || message.idiag_family == AF_INET6)
                into.append({diagEndpoint(message.idiag_family, message.id.idiag_src, message.id.idiag_sport),
                             diagEndpoint(message.idiag_family, message.id.idiag_dst, message.id.idiag_dport),
                             message.idiag_state, message.idiag_uid, message.idiag_inode});
            const qsizetype attributesAt = qsizetype(NLMSG_ALIGN(sizeof message));
            if (counts && payload.size() > attributesAt)
                if (const auto bytes = transferCountsIn(payload.sliced(attributesAt)))
                    counts->append({message.idiag_inode, bytes->first, bytes->second});
        }
        at += qsizetype(NLMSG_ALIGN(header.nlmsg_len));
    }
    return Reading::more;
}

} // namespace Platform
