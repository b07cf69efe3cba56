#pragma once

#include "Base/Files/StoreFile.h"
#include "Features/Automation/Rules/AutomationRule.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace Base {
class SerialQueue;
}

namespace Features::Automation {

// automation-rules.json. Read once on the caller's thread; every save hands
// the whole list to the queue "com.tessary.automation.store", where saves
// still waiting are replaced by the newest, so the last list always ends up
// in the file. Only a missing file reads as no rules: one that cannot be
// read or decoded is set aside as "automation-rules.json.corrupt-<seconds>"
// and, when it cannot be, nothing is saved this run.
class AutomationStore {
public:
    // Far more rules than anyone keeps.
    static constexpr qsizetype largestFile = 32 * 1024 * 1024;

    // The folder is created owner-only, parents included, when missing.
    explicit AutomationStore(QString directory);
    ~AutomationStore();
    static std::unique_ptr<AutomationStore> atDefaultLocation();

    const QString& filePath() const { return m_file.path(); }
    bool isSavingRefused() const { return m_file.isWritingRefused(); }
    void setNow(std::function<QDateTime()> now) { m_file.setNow(std::move(now)); }

    QList<AutomationRule> load();
    // Returns at once.
    void save(const QList<AutomationRule>& rules);
    // Returns at once, copying nothing: `current` is asked for the rules on
    // this thread only when no write is under way. While one is, however
    // many saves come, the list is neither copied nor held (holding it would
    // make the owner's next edit copy every rule), and the latest is written
    // after it. `current` must answer for as long as the store lives.
    void saveLatest(std::function<QList<AutomationRule>()> current);
    // Writes what is pending, the latest rules included, before it returns.
    void flush();

private:
    void writePending();
    void handOverLatest();
    void written();

    Base::StoreFile m_file;
    std::unique_ptr<Base::SerialQueue> m_queue;
    std::mutex m_pendingLock;
    std::optional<QList<AutomationRule>> m_pending;
    // On the saving thread: where the latest rules come from, whether they
    // changed since they were last handed over, and whether a write handed
    // over has not yet said it is done. Writes say so through `m_context`.
    std::function<QList<AutomationRule>()> m_current;
    bool m_latestWaiting = false;
    bool m_writing = false;
    std::unique_ptr<QObject> m_context;
};

} // namespace Features::Automation
