#include "Platform/Network/Proxy/EpollHeldSender.h"

#include "Base/Files/FileDescriptor.h"
#include "Base/Threads/ThreadName.h"
#include "Platform/Network/Proxy/SocketPush.h"

#include <fcntl.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

namespace Platform::Linux {

namespace {

using SenderClock = std::chrono::steady_clock;
constexpr quint64 senderWakeEvent = 0;
constexpr int channelsPerWait = 64;

} // namespace

class EpollHeldSender::Thread {
public:
    struct Piece {
        QByteArray bytes;
        qsizetype sent = 0;
        Sent done;
    };

    struct Channel {
        Base::FileDescriptor descriptor;
        std::deque<Piece> pieces;
        bool watched = false;
        bool letGo = false;
        // While a channel let go holds bytes: when the peer must take more.
        SenderClock::time_point deadline;
    };

    // What the loop gives, taken in on the sender's thread in order.
    struct News {
        quint64 channel = 0;
        Base::FileDescriptor opened;
        std::optional<Piece> piece;
        bool letGo = false;
    };

    Thread(const QString& label, std::chrono::milliseconds patience)
        : m_patience(patience)
        , m_epoll(::epoll_create1(EPOLL_CLOEXEC))
        , m_wake(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
    {
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.u64 = senderWakeEvent;
        ::epoll_ctl(m_epoll.get(), EPOLL_CTL_ADD, m_wake.get(), &event);
        m_thread = std::thread([this, label] {
            Base::nameCurrentThread(label);
            run();
        });
    }

    ~Thread()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        wake();
        m_thread.join();
    }

    void give(News news)
    {
        bool first = false;
        {
            std::lock_guard lock(m_mutex);
            first = m_news.empty();
            m_news.push_back(std::move(news));
        }
        if (first)
            wake();
    }

private:
    void wake()
    {
        const eventfd_t one = 1;
        (void)::write(m_wake.get(), &one, sizeof one);
    }

    void run()
    {
        epoll_event events[channelsPerWait];
        for (;;) {
            const int count = ::epoll_wait(m_epoll.get(), events, channelsPerWait, timeout());
            for (int index = 0; index < count; ++index) {
                if (events[index].data.u64 == senderWakeEvent) {
                    if (!takeNews())
                        return;
                    continue;
                }
                const auto found = m_channels.find(events[index].data.u64);
                if (found != m_channels.end())
                    push(found->first, found->second);
            }
            dropOverdue();
        }
    }

    // False once the sender is going.
    bool takeNews()
    {
        eventfd_t ignored = 0;
        (void)::read(m_wake.get(), &ignored, sizeof ignored);
        std::vector<News> news;
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping)
                return false;
            news.swap(m_news);
        }
        std::vector<quint64> touched;
        for (News& one : news) {
            if (one.opened.isValid())
                m_channels.emplace(one.channel, Channel{std::move(one.opened), {}, false, false, {}});
            const auto found = m_channels.find(one.channel);
            if (found == m_channels.end())
                continue;
            if (one.piece)
                found->second.pieces.push_back(std::move(*one.piece));
            if (one.letGo) {
                found->second.letGo = true;
                found->second.deadline = SenderClock::now() + m_patience;
            }
            touched.push_back(one.channel);
        }
        for (const quint64 id : touched) {
            const auto found = m_channels.find(id);
            if (found != m_channels.end())
                push(id, found->second);
        }
        return true;
    }

    int timeout() const
    {
        std::optional<SenderClock::time_point> first;
        for (const auto& [id, channel] : m_channels) {
            if (channel.letGo && (!first || channel.deadline < *first))
                first = channel.deadline;
        }
        if (!first)
            return -1;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(*first - SenderClock::now());
        return int(std::max<qint64>(left.count(), 0));
    }

    void dropOverdue()
    {
        const SenderClock::time_point now = SenderClock::now();
        std::vector<quint64> overdue;
        for (const auto& [id, channel] : m_channels) {
            if (channel.letGo && channel.deadline <= now)
                overdue.push_back(id);
        }
        for (const quint64 id : overdue)
            fail(id, m_channels.at(id), ETIMEDOUT);
    }

    // Sends the channel's pieces in turn until the socket is full.
    void push(quint64 id, Channel& channel)
    {
        while (!channel.pieces.empty()) {
            Piece& piece = channel.pieces.front();
            const qsizetype before = piece.sent;
            const SocketPush::Outcome pushed = SocketPush::push(channel.descriptor.get(), piece.bytes, piece.sent);
            const int error = errno;
            if (channel.letGo && piece.sent > before)
                channel.deadline = SenderClock::now() + m_patience;
            if (pushed == SocketPush::Outcome::blocked) {
                watch(id, channel);
                return;
            }
            if (pushed == SocketPush::Outcome::failed) {
                fail(id, channel, error);
                return;
            }
            Piece done = std::move(piece);
            channel.pieces.pop_front();
            done.done(std::move(done.bytes), 0);
        }
        if (channel.letGo)
            close(id, channel);
    }

    void watch(quint64 id, Channel& channel)
    {
        if (channel.watched)
            return;
        epoll_event event{};
        event.events = EPOLLOUT | EPOLLET;
        event.data.u64 = id;
        if (::epoll_ctl(m_epoll.get(), EPOLL_CTL_ADD, channel.descriptor.get(), &event) == 0)
            channel.watched = true;
        else
            fail(id, channel, errno);
    }

    // Every piece of the channel comes back with `error`; the channel ends.
    void fail(quint64 id, Channel& channel, int error)
    {
        std::deque<Piece> pieces = std::move(channel.pieces);
        close(id, channel);
        for (Piece& piece : pieces)
            piece.done(std::move(piece.bytes), error);
    }

    // The duplicate shares the loop's open socket, so it must leave epoll
    // by name: closing it alone would leave it watched.
    void close(quint64 id, Channel& channel)
    {
        if (channel.watched)
            ::epoll_ctl(m_epoll.get(), EPOLL_CTL_DEL, channel.descriptor.get(), nullptr);
        m_channels.erase(id);
    }

    const std::chrono::milliseconds m_patience;
    Base::FileDescriptor m_epoll;
    Base::FileDescriptor m_wake;
    std::mutex m_mutex;
    std::vector<News> m_news;
    bool m_stopping = false;
    std::unordered_map<quint64, Channel> m_channels;
    std::thread m_thread;
};

EpollHeldSender::EpollHeldSender(QString label, std::chrono::milliseconds patience)
    : m_label(std::move(label))
    , m_patience(patience)
{
}

EpollHeldSender::~EpollHeldSender() = default;

quint64 EpollHeldSender::open(int descriptor)
{
    Base::FileDescriptor duplicate(::fcntl(descriptor, F_DUPFD_CLOEXEC, 0));
    if (!duplicate.isValid())
        return 0;
    if (!m_thread)
        m_thread = std::make_unique<Thread>(m_label, m_patience);
    const quint64 channel = ++m_lastChannel;
    m_thread->give({channel, std::move(duplicate), std::nullopt, false});
    return channel;
}

void EpollHeldSender::send(quint64 channel, QByteArray bytes, qsizetype from, Sent sent)
{
    m_thread->give({channel, {}, Thread::Piece{std::move(bytes), from, std::move(sent)}, false});
}

void EpollHeldSender::letGo(quint64 channel)
{
    m_thread->give({channel, {}, std::nullopt, true});
}

} // namespace Platform::Linux
