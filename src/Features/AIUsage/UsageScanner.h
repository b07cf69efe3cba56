#pragma once

#include "Features/AIUsage/ActiveSession.h"
#include "Features/AIUsage/CodexLimit.h"
#include "Features/AIUsage/UsageEvent.h"
#include "Features/AIUsage/UsageParsing.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <set>

namespace Features::AIUsage {

// Reads the tools' record files incrementally: each scan reads only what was
// appended since the last one, in bounded chunks, and keeps per file what
// its lines counted. Never writes. One scan at a time, on one queue.
class UsageScanner {
public:
    struct Roots {
        QString claude; // ~/.claude/projects
        QString codex;  // ~/.codex/sessions

        static Roots standard();
    };

    struct Snapshot {
        QList<UsageEvent> events; // the last eight days
        // Which gathering the events are of, and the replies this scan added
        // to the last one (none when it gathered afresh).
        int64_t gathering = 0;
        QList<UsageEvent> appended;
        QList<CodexLimit> limits; // the latest per window length, shortest first
        QList<ActiveSession> active; // most recent first
        std::set<AITool> found;
        int64_t bytesRead = 0;
        int64_t skippedLines = 0; // single lines over the line limit
    };

    static constexpr int64_t retentionSeconds = 691200;
    static constexpr int64_t liveSeconds = 120;
    static constexpr int64_t chunkBytes = 4 * 1024 * 1024;
    static constexpr int64_t longestLine = 64 * 1024 * 1024;

    explicit UsageScanner(Roots roots);
    ~UsageScanner();
    UsageScanner(const UsageScanner&) = delete;
    UsageScanner& operator=(const UsageScanner&) = delete;

    Snapshot scan(const QDateTime& now);

    // A record file as listing found it.
    struct Listed {
        QString path;
        int64_t size = 0;
        int64_t modifiedMs = 0;
        uint64_t device = 0;
        uint64_t inode = 0;
    };
    // Regular ".jsonl" files below the root changed at or after the cut-off:
    // no link followed, no name starting with a dot entered or read.
    static QList<Listed> records(const QString& root, const QDateTime& changedAfter);

    // How many files have a record, for tests.
    qsizetype recordCount() const { return m_files.size(); }

private:
    struct FileState;
    int64_t read(const Listed& file, AITool tool, int64_t& skippedLines);
    void consumeLine(FileState& state, AITool tool, QByteArrayView line);
    // A record about to go: its counted replies need another owner.
    void release(FileState& state);
    void adoptOrphans(const QStringList& paths);

    Roots m_roots;
    QHash<QString, std::shared_ptr<FileState>> m_files;
    // Which file's copy of each Claude Code reply is counted.
    QHash<QString, FileState*> m_claudeOwners;
    QStringList m_orphans;
    // What the last gathering gave, shared while nothing changes. Replies
    // and limits that only add to it are appended; anything else (a counted
    // reply written again, a file gone or read afresh, the clock set back)
    // gathers every file again.
    bool m_changed = true;
    int64_t m_gathering = 0;
    QList<UsageEvent> m_appended;
    QList<CodexLimit> m_appendedLimits;
    QList<UsageEvent> m_events;
    QList<CodexLimit> m_limits;
    QDateTime m_gatheredCutoff;
    QDateTime m_oldestGathered;
};

} // namespace Features::AIUsage
