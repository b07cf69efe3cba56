#include "Features/Automation/AutomationStore.h"

#include "Base/Files/ApplicationSupport.h"
#include "Base/Log/Log.h"
#include "Base/Threads/SerialQueue.h"
#include "Features/Automation/Rules/AutomationRuleFile.h"

#include <QSemaphore>

namespace Features::Automation {

AutomationStore::AutomationStore(QString directory)
    : m_file(directory + QStringLiteral("/automation-rules.json"), largestFile, Base::Log::automation(),
             "Rules file unreadable: {}")
    , m_queue(std::make_unique<Base::SerialQueue>(QStringLiteral("com.tessary.automation.store")))
    , m_context(std::make_unique<QObject>())
{
    Base::ApplicationSupport::createPrivateFolder(directory);
}

// The queue goes first: a write under way finishes, and its notice is
// dropped with the context.
AutomationStore::~AutomationStore()
{
    m_queue.reset();
    m_context.reset();
}

std::unique_ptr<AutomationStore> AutomationStore::atDefaultLocation()
{
    return std::make_unique<AutomationStore>(Base::ApplicationSupport::directory());
}

QList<AutomationRule> AutomationStore::load()
{
    const std::optional<QByteArray> bytes = m_file.read();
    if (!bytes)
        return {};
    Base::Result<QList<AutomationRule>> rules = AutomationRuleFile::decode(*bytes);
    if (rules)
        return std::move(rules).value();
    m_file.keepAside(rules.error());
    return {};
}

void AutomationStore::save(const QList<AutomationRule>& rules)
{
    {
        const std::lock_guard lock(m_pendingLock);
        const bool queued = m_pending.has_value();
        m_pending = rules;
        if (queued)
            return;
    }
    m_queue->async([this] { writePending(); });
}

void AutomationStore::saveLatest(std::function<QList<AutomationRule>()> current)
{
    m_current = std::move(current);
    m_latestWaiting = true;
    if (!m_writing)
        handOverLatest();
}

void AutomationStore::handOverLatest()
{
    if (!m_latestWaiting || !m_current)
        return;
    m_latestWaiting = false;
    m_writing = true;
    save(m_current());
}

void AutomationStore::written()
{
    m_writing = false;
    handOverLatest();
}

void AutomationStore::flush()
{
    handOverLatest();
    QSemaphore written;
    m_queue->async([this, &written] {
        writePending();
        written.release();
    });
    written.acquire();
}

void AutomationStore::writePending()
{
    std::optional<QList<AutomationRule>> rules;
    {
        const std::lock_guard lock(m_pendingLock);
        rules.swap(m_pending);
    }
    if (!rules)
        return;
    const Base::Result<void> written = m_file.write(AutomationRuleFile::encode(*rules));
    if (!written)
        Base::Log::automation().error("Could not save rules: {}", Base::pub(written.error()));
    // Let go of the list before the notice, so the next hand-over finds it
    // no longer shared.
    rules.reset();
    QMetaObject::invokeMethod(m_context.get(), [this] { this->written(); }, Qt::QueuedConnection);
}

} // namespace Features::Automation
