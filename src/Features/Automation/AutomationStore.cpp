#include "Features/Automation/AutomationStore.h"

#include "Base/Files/ApplicationSupport.h"
#include "Base/Log/Log.h"
#include "Base/Threads/SerialQueue.h"
#include "Features/Automation/AutomationRuleFile.h"

#include <QSemaphore>

namespace Features::Automation {

AutomationStore::AutomationStore(QString directory)
    : m_file(directory + QStringLiteral("/automation-rules.json"), largestFile, Base::Log::automation(),
             "Rules file unreadable: {}")
    , m_queue(std::make_unique<Base::SerialQueue>(QStringLiteral("com.tessary.automation.store")))
{
    Base::ApplicationSupport::createPrivateFolder(directory);
}

// The queue goes first: a write under way finishes.
AutomationStore::~AutomationStore()
{
    m_queue.reset();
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

void AutomationStore::flush()
{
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
}

} // namespace Features::Automation
