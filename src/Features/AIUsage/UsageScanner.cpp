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
    QHash<QString, UsageEvent> claude;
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
        if (auto reply = UsageParsing::claude(line))
            state.claude.insert(reply->key, std::move(reply->event));
        return;
    }
    if (std::none_of(usageScannerCodexMarkers.begin(), usageScannerCodexMarkers.end(),
                     [&](std::string_view marker) { return usageScannerContains(line, marker); }))
        return;
    for (auto& item : UsageParsing::codex(line, state.codexState)) {
        if (auto* event = std::get_if<UsageEvent>(&item))
            state.codex.append(std::move(*event));
        else
            state.limits.append(std::get<QList<CodexLimit>>(item));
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
        for (const Listed& file : records(*root, cutoff)) {
            seen.insert(file.path);
            snapshot.bytesRead += read(file, tool, snapshot.skippedLines);
        }
    }
    for (auto it = m_files.begin(); it != m_files.end();) {
        if (seen.contains(it.key()))
            ++it;
        else
            it = m_files.erase(it);
    }

    // Visited in path order, so ties settle the same way at every scan.
    QStringList paths = m_files.keys();
    std::sort(paths.begin(), paths.end());

    QHash<QString, const UsageEvent*> claude;
    qsizetype codexCount = 0;
    for (const QString& path : paths) {
        const FileState& state = *m_files.value(path);
        codexCount += state.codex.size();
        // A reply written into several files counts once: the first file's copy.
        for (auto it = state.claude.cbegin(); it != state.claude.cend(); ++it)
            if (!claude.contains(it.key()))
                claude.insert(it.key(), &it.value());
    }
    snapshot.events.reserve(claude.size() + codexCount);
    for (const UsageEvent* event : std::as_const(claude)) {
        if (event->timestamp >= cutoff)
            snapshot.events.append(*event);
    }
    std::map<int64_t, const CodexLimit*> latest;
    for (const QString& path : paths) {
        const FileState& state = *m_files.value(path);
        for (const UsageEvent& event : state.codex) {
            if (event.timestamp >= cutoff)
                snapshot.events.append(event);
        }
        for (const CodexLimit& limit : state.limits) {
            const CodexLimit*& pick = latest[limit.windowMinutes];
            if (!pick || limit.observedAt > pick->observedAt)
                pick = &limit;
        }
    }
    for (const auto& [minutes, limit] : latest)
        snapshot.limits.append(*limit);

    const int64_t nowMs = now.toMSecsSinceEpoch();
    for (const QString& path : paths) {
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
        for (const UsageEvent& event : state.claude)
            visit(event);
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
