#include "Platform/Audio/AudioOutputWatchers.h"

#include <QObject>
#include <QTimer>

#include <atomic>
#include <map>
#include <vector>

namespace Platform {

namespace {

// The server tells of one change in several replies (the sink, its monitor,
// the server): the watches hear them as one.
constexpr int coalescingMs = 16;

class EndingWatch final : public AudioOutputWatch {
public:
    explicit EndingWatch(std::function<void()> end)
        : m_end(std::move(end))
    {
    }
    ~EndingWatch() override { m_end(); }

private:
    std::function<void()> m_end;
};

} // namespace

struct AudioOutputWatchers::List {
    // On the watches' thread. Shared, so that a call that drops its own
    // watch is not destroyed mid-call.
    std::map<quint64, std::shared_ptr<std::function<void()>>> watches;
    quint64 nextId = 0;
    // Read on any thread: set on the watches' thread before `count` grows.
    std::atomic<int> count = 0;
    std::atomic<bool> due = false;
    // Made with the first watch, on its thread, where the watches are told.
    std::unique_ptr<QObject> teller;

    void tell()
    {
        std::vector<quint64> ids;
        for (const auto& [id, changed] : watches)
            ids.push_back(id);
        for (const quint64 id : ids) {
            const auto found = watches.find(id);
            if (found == watches.end())
                continue;
            const std::shared_ptr<std::function<void()>> changed = found->second;
            (*changed)();
        }
    }
};

AudioOutputWatchers::AudioOutputWatchers()
    : m_list(std::make_shared<List>())
{
}

AudioOutputWatchers::~AudioOutputWatchers() = default;

std::unique_ptr<AudioOutputWatch> AudioOutputWatchers::add(std::function<void()> changed)
{
    if (!m_list->teller)
        m_list->teller = std::make_unique<QObject>();
    const quint64 id = m_list->nextId++;
    m_list->watches.emplace(id, std::make_shared<std::function<void()>>(std::move(changed)));
    ++m_list->count;
    return std::make_unique<EndingWatch>([list = std::weak_ptr<List>(m_list), id] {
        if (const std::shared_ptr<List> kept = list.lock(); kept && kept->watches.erase(id) != 0)
            --kept->count;
    });
}

void AudioOutputWatchers::tell()
{
    m_list->tell();
}

void AudioOutputWatchers::tellSoon()
{
    List* list = m_list.get();
    if (list->count == 0 || list->due.exchange(true))
        return;
    QObject* teller = list->teller.get();
    QMetaObject::invokeMethod(
        teller,
        [list, teller] {
            QTimer::singleShot(coalescingMs, teller, [list] {
                list->due = false;
                list->tell();
            });
        },
        Qt::QueuedConnection);
}

bool AudioOutputWatchers::isWatched() const
{
    return m_list->count > 0;
}

} // namespace Platform
