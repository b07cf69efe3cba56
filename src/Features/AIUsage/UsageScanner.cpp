#include "Features/AIUsage/UsageScanner.h"

#include <QDir>
#include <QSet>
#include <QFile>
#include <QTimeZone>

#include <algorithm>
#include <array>
#include <limits>
#include <cstring>
#include <map>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Features::AIUsage {

namespace {

constexpr int usageScannerDeepestFolder = 64;
constexpr std::array<std::string_view, 3> usageScannerCodexMarkers{"token_count", "turn_context", "session_meta"};
constexpr std::string_view usageScannerClaudeMarker = "\"usage\"";

int64_t usageScannerModifiedMs(const struct stat& status)
{
    return int64_t(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1000000;
}

bool usageScannerContains(QByteArrayView line, std::string_view marker)
{
    return ::memmem(line.data(), size_t(line.size()), marker.data(), marker.size()) != nullptr;
}

void usageScannerWalk(int folder, const QString& path, int64_t cutoffMs, int depth, QList<UsageScanner::Listed>& out)
{
    DIR* listing = ::fdopendir(folder);
    if (!listing) {
        ::close(folder);
        return;
    }
    while (const struct dirent* entry = ::readdir(listing)) {
        if (entry->d_name[0] == '.')
            continue;
        struct stat status{};
        if (::fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        const QString childPath = path + u'/' + QFile::decodeName(entry->d_name);
        if (S_ISDIR(status.st_mode)) {
            if (depth >= usageScannerDeepestFolder)
                continue;
            const int child = ::openat(folder, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (child >= 0)
                usageScannerWalk(child, childPath, cutoffMs, depth + 1, out);
            continue;
        }
        const size_t length = std::strlen(entry->d_name);
        if (!S_ISREG(status.st_mode) || length < 6 || std::strcmp(entry->d_name + length - 6, ".jsonl") != 0)
            continue;
        const int64_t modified = usageScannerModifiedMs(status);
        if (modified < cutoffMs)
            continue;
        out.append({childPath, int64_t(status.st_size), modified, uint64_t(status.st_dev), uint64_t(status.st_ino)});
    }
    ::closedir(listing);
}

} // namespace

struct UsageScanner::FileState {
    uint64_t offset = 0;
    int64_t modifiedMs = std::numeric_limits<int64_t>::min();
    uint64_t device = 0;
    uint64_t inode = 0;
    bool inLongLine = false; // the bytes up to `offset` end inside a line too long to keep
    struct ClaudeEntry {
        UsageEvent event;
        bool counted = false; // this file's copy is the one the snapshot counts
    };
    QHash<QString, ClaudeEntry> claude;
    QList<UsageEvent> codex;
    UsageParsing::CodexState codexState;
    QList<CodexLimit> limits;
};

UsageScanner::Roots UsageScanner::Roots::standard()
{
    const QString home = QDir::homePath();
    return {home + QStringLiteral("/.claude/projects"), home + QStringLiteral("/.codex/sessions")};
}

UsageScanner::UsageScanner(Roots roots)
    : m_roots(std::move(roots))
{
}

UsageScanner::~UsageScanner() = default;

QList<UsageScanner::Listed> UsageScanner::records(const QString& root, const QDateTime& changedAfter)
{
    QList<Listed> out;
    // The root itself may be a link the person made; nothing below it is followed.
    const int folder = ::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return out;
    QString path = root;
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    usageScannerWalk(folder, path, changedAfter.toMSecsSinceEpoch(), 0, out);
    return out;
}

void UsageScanner::consumeLine(FileState& state, AITool tool, QByteArrayView line)
{
    if (line.isEmpty())
        return;
    if (tool == AITool::claudeCode) {
        if (!usageScannerContains(line, usageScannerClaudeMarker))
            return;
        if (auto reply = UsageParsing::claude(line)) {
            const auto known = state.claude.find(reply->key);
            if (known != state.claude.end()) {
                if (known->counted)
                    m_changed = true;
                known->event = std::move(reply->event);
                return;
            }
            FileState*& owner = m_claudeOwners[reply->key];
            const bool counted = owner == nullptr;
            if (counted) {
                owner = &state;
                m_appended.append(reply->event);
            }
            state.claude.insert(reply->key, {std::move(reply->event), counted});
        }
        return;
    }
    if (std::none_of(usageScannerCodexMarkers.begin(), usageScannerCodexMarkers.end(),
                     [&](std::string_view marker) { return usageScannerContains(line, marker); }))
        return;
    for (auto& item : UsageParsing::codex(line, state.codexState)) {
        if (auto* event = std::get_if<UsageEvent>(&item)) {
            m_appended.append(*event);
            state.codex.append(std::move(*event));
        } else {
            const QList<CodexLimit>& limits = std::get<QList<CodexLimit>>(item);
            m_appendedLimits.append(limits);
            state.limits.append(limits);
        }
    }
}

int64_t UsageScanner::read(const Listed& file, AITool tool, int64_t& skippedLines)
{
    std::shared_ptr<FileState>& slot = m_files[file.path];
    if (!slot)
        slot = std::make_shared<FileState>();
    slot->modifiedMs = file.modifiedMs;
    if (slot->device == file.device && slot->inode == file.inode && uint64_t(file.size) == slot->offset)
        return 0;

    const int descriptor = ::open(QFile::encodeName(file.path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return 0;
    struct stat status{};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return 0;
    }
    // A shorter file, or another file at the same path, is read afresh.
    if (uint64_t(status.st_size) < slot->offset || slot->device != uint64_t(status.st_dev)
        || slot->inode != uint64_t(status.st_ino)) {
        const int64_t modified = slot->modifiedMs;
        release(*slot);
        slot = std::make_shared<FileState>();
        slot->modifiedMs = modified;
        slot->device = uint64_t(status.st_dev);
        slot->inode = uint64_t(status.st_ino);
    }
    FileState& state = *slot;
    const uint64_t size = uint64_t(status.st_size);
    uint64_t position = state.offset;
    uint64_t consumedTo = state.offset;
    QByteArray chunk;
    QByteArray carry; // the unfinished line so far
    while (position < size) {
        const uint64_t wanted = std::min<uint64_t>(uint64_t(chunkBytes), size - position);
        chunk.resize(qsizetype(wanted));
        const ssize_t got = ::pread(descriptor, chunk.data(), size_t(wanted), off_t(position));
        if (got <= 0)
            break;
        const char* begin = chunk.constData();
        const char* end = begin + got;
        const uint64_t chunkStart = position;
        position += uint64_t(got);
        const char* cursor = begin;
        while (cursor < end) {
            const char* feed = static_cast<const char*>(std::memchr(cursor, '\n', size_t(end - cursor)));
            if (!feed) {
                if (!state.inLongLine) {
                    carry.append(cursor, end - cursor);
                    if (carry.size() > longestLine) {
                        // Too long to keep: consume it unread up to its line feed.
                        carry.clear();
                        state.inLongLine = true;
                    }
                }
                if (state.inLongLine)
                    consumedTo = position;
                break;
            }
            if (state.inLongLine) {
                state.inLongLine = false;
                ++skippedLines;
            } else if (!carry.isEmpty()) {
                carry.append(cursor, feed - cursor);
                consumeLine(state, tool, carry);
                carry.clear();
            } else {
                consumeLine(state, tool, QByteArrayView(cursor, feed - cursor));
            }
            cursor = feed + 1;
            consumedTo = chunkStart + uint64_t(cursor - begin);
        }
    }
    ::close(descriptor);
    const int64_t consumed = int64_t(consumedTo - state.offset);
    state.offset = consumedTo;
    return consumed;
}

void UsageScanner::release(FileState& state)
{
    for (auto it = state.claude.cbegin(); it != state.claude.cend(); ++it) {
        if (it->counted) {
            m_claudeOwners.remove(it.key());
            m_orphans.append(it.key());
        }
    }
    m_changed = true;
}

void UsageScanner::adoptOrphans(const QStringList& paths)
{
    // A reply whose counted copy went with its file is counted from the
    // next file in path order that holds it.
    for (const QString& key : std::as_const(m_orphans)) {
        if (m_claudeOwners.contains(key))
            continue;
        for (const QString& path : paths) {
            FileState& state = *m_files.value(path);
            const auto held = state.claude.find(key);
            if (held != state.claude.end()) {
                held->counted = true;
                m_claudeOwners.insert(key, &state);
                break;
            }
        }
    }
    m_orphans.clear();
}

UsageScanner::Snapshot UsageScanner::scan(const QDateTime& now)
{
    Snapshot snapshot;
    const QDateTime cutoff = now.addSecs(-retentionSeconds);
    QSet<QString> seen;
    const std::array<std::pair<const QString*, AITool>, 2> roots{
        {{&m_roots.claude, AITool::claudeCode}, {&m_roots.codex, AITool::codex}}};
    for (const auto& [root, tool] : roots) {
        struct stat status{};
        if (root->isEmpty() || ::stat(QFile::encodeName(*root).constData(), &status) != 0)
            continue;
        snapshot.found.insert(tool);
        QList<Listed> listed = records(*root, cutoff);
        // In path order, so a reply written into several files counts from the same one every time.
        std::sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) { return a.path < b.path; });
        for (const Listed& file : std::as_const(listed)) {
            seen.insert(file.path);
            snapshot.bytesRead += read(file, tool, snapshot.skippedLines);
        }
    }
    for (auto it = m_files.begin(); it != m_files.end();) {
        if (seen.contains(it.key())) {
            ++it;
        } else {
            release(*it.value());
            it = m_files.erase(it);
        }
    }

    QStringList paths = m_files.keys();
    std::sort(paths.begin(), paths.end());
    if (!m_orphans.isEmpty())
        adoptOrphans(paths);

    // The events and limits are gathered again only when something other
    // than new replies changed, or the clock went back; new replies are
    // appended and events the cut-off passed are dropped in place.
    auto keep = [&](const UsageEvent& event) {
        if (event.timestamp < cutoff)
            return false;
        m_events.append(event);
        if (!m_oldestGathered.isValid() || event.timestamp < m_oldestGathered)
            m_oldestGathered = event.timestamp;
        return true;
    };
    if (m_changed || !m_gatheredCutoff.isValid() || cutoff < m_gatheredCutoff) {
        m_changed = false;
        ++m_gathering;
        m_gatheredCutoff = cutoff;
        m_oldestGathered = QDateTime();
        m_events.clear();
        m_limits.clear();
        qsizetype count = 0;
        for (const QString& path : std::as_const(paths)) {
            const FileState& state = *m_files.value(path);
            count += state.claude.size() + state.codex.size();
        }
        // Room for the replies appended after it, so an append does not move every event.
        m_events.reserve(count + count / 4);
        for (const QString& path : std::as_const(paths)) {
            for (const FileState::ClaudeEntry& entry : std::as_const(m_files.value(path)->claude)) {
                if (entry.counted)
                    keep(entry.event);
            }
        }
        std::map<int64_t, const CodexLimit*> latest;
        for (const QString& path : std::as_const(paths)) {
            const FileState& state = *m_files.value(path);
            for (const UsageEvent& event : state.codex)
                keep(event);
            for (const CodexLimit& limit : state.limits) {
                const CodexLimit*& pick = latest[limit.windowMinutes];
                if (!pick || limit.observedAt > pick->observedAt)
                    pick = &limit;
            }
        }
        for (const auto& [minutes, limit] : latest)
            m_limits.append(*limit);
    } else {
        if (m_oldestGathered.isValid() && m_oldestGathered < cutoff) {
            m_oldestGathered = QDateTime();
            m_events.removeIf([&](const UsageEvent& event) {
                if (event.timestamp < cutoff)
                    return true;
                if (!m_oldestGathered.isValid() || event.timestamp < m_oldestGathered)
                    m_oldestGathered = event.timestamp;
                return false;
            });
        }
        m_gatheredCutoff = cutoff;
        for (const UsageEvent& event : std::as_const(m_appended)) {
            if (keep(event))
                snapshot.appended.append(event);
        }
        // The latest per window length, shortest first, as a gathering gives them.
        for (const CodexLimit& limit : std::as_const(m_appendedLimits)) {
            const auto place = std::find_if(m_limits.begin(), m_limits.end(),
                                            [&](const CodexLimit& known) { return known.windowMinutes >= limit.windowMinutes; });
            if (place == m_limits.end() || place->windowMinutes != limit.windowMinutes)
                m_limits.insert(place, limit);
            else if (limit.observedAt > place->observedAt)
                *place = limit;
        }
    }
    m_appended.clear();
    m_appendedLimits.clear();
    snapshot.events = m_events;
    snapshot.gathering = m_gathering;
    snapshot.limits = m_limits;

    const int64_t nowMs = now.toMSecsSinceEpoch();
    for (const QString& path : std::as_const(paths)) {
        const FileState& state = *m_files.value(path);
        if (nowMs - state.modifiedMs >= liveSeconds * 1000)
            continue;
        const UsageEvent* newest = nullptr;
        int64_t tokens = 0;
        auto visit = [&](const UsageEvent& event) {
            tokens += event.tokens();
            if (!newest || event.timestamp > newest->timestamp)
                newest = &event;
        };
        for (const FileState::ClaudeEntry& entry : state.claude)
            visit(entry.event);
        for (const UsageEvent& event : state.codex)
            visit(event);
        if (!newest)
            continue;
        snapshot.active.append({newest->tool, newest->project, newest->model, tokens,
                                QDateTime::fromMSecsSinceEpoch(state.modifiedMs, Qt::UTC), path});
    }
    std::stable_sort(snapshot.active.begin(), snapshot.active.end(),
                     [](const ActiveSession& a, const ActiveSession& b) { return a.lastActivity > b.lastActivity; });
    return snapshot;
}

} // namespace Features::AIUsage
