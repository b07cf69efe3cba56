#include "Features/Storage/Duplicates/DuplicateScanner.h"

#include "Base/Files/FileDescriptor.h"
#include "Base/Log/Log.h"
#include "Base/Threads/ParallelEach.h"
#include "Features/Storage/Scan/LargeFileScanner.h"
#include "Platform/Storage/CloneProbe.h"
#include "Platform/System/LoadedLibrary.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QTimeZone>

#include <openssl/evp.h>
// XXH3 compiled in here: the one function the scan needs, without a library to map.
#define XXH_INLINE_ALL
#include <xxhash.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace Features::Storage {

namespace {

using Base::FileDescriptor;

constexpr size_t fullHashChunk = 128 * 1024;
constexpr size_t compareChunk = 128 * 1024;
constexpr qint64 walkCancelInterval = 256;
// Threads that read and compare at once: a few keep a solid-state drive
// busy; more only take cores from the person's work.
constexpr int comparingThreads = 4;

struct DuplicateCandidate {
    QString path;
    qint64 bytes = 0;
    QDateTime modifiedAt;
    dev_t device = 0;
    ino_t inode = 0;
    QByteArray digest; // of the last hashing stage; empty when it gave none
};

struct DeviceInode {
    dev_t device;
    ino_t inode;
    bool operator==(const DeviceInode&) const = default;
};

struct DeviceInodeHash {
    size_t operator()(const DeviceInode& key) const
    {
        return std::hash<uint64_t>()(uint64_t(key.inode) * 0x9e3779b97f4a7c15ULL ^ uint64_t(key.device));
    }
};

// Reading never marks a file as used: Downloads are judged by when they were
// last opened.
FileDescriptor openForReading(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    const int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW;
    FileDescriptor file(::open(name.constData(), flags | O_NOATIME));
    if (!file.isValid() && errno == EPERM)
        file = FileDescriptor(::open(name.constData(), flags));
    return file;
}

// Reads from a disk that only so many readers should share (one for a
// spinning disk, where reads side by side would only seek): a read that has
// to wait for the disk takes a turn, while what is already in memory is read
// at once, so the threads still compare and hash side by side.
class DiskTurns {
public:
    explicit DiskTurns(int turns)
        : m_free(turns)
    {
    }

    // Like preadv2 without flags: at `offset`, or where the last read ended when -1.
    ssize_t read(int file, iovec part, off_t offset)
    {
        const ssize_t cached = ::preadv2(file, &part, 1, offset, RWF_NOWAIT);
        if (cached >= 0 || (errno != EAGAIN && errno != EOPNOTSUPP))
            return cached;
        std::unique_lock lock(m_mutex);
        m_turnFree.wait(lock, [this] { return m_free > 0; });
        --m_free;
        lock.unlock();
        const ssize_t read = ::preadv2(file, &part, 1, offset, 0);
        const int error = errno;
        lock.lock();
        ++m_free;
        m_turnFree.notify_one();
        errno = error;
        return read;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_turnFree;
    int m_free;
};

// Reads up to `size` bytes, from `offset` when given and else from where the
// last read ended, fewer only at the end; -1 when a read failed. With `turns`,
// reads that must wait for the disk take their turn.
ssize_t readFully(int file, char* buffer, size_t size, std::optional<qint64> offset = std::nullopt,
                  DiskTurns* turns = nullptr)
{
    return FileDescriptor::readAll({buffer, size}, [&](std::span<char> rest, std::size_t done) {
        const iovec part{rest.data(), rest.size()};
        const off_t at = offset ? off_t(*offset) + off_t(done) : -1;
        return turns ? turns->read(file, part, at) : ::preadv2(file, &part, 1, at, 0);
    });
}

// A quick filter: XXH3 of the file's first 64 KiB.
QByteArray quickDigest(const QString& path, DiskTurns* turns)
{
    const FileDescriptor file = openForReading(path);
    if (!file.isValid())
        return {};
    std::vector<char> buffer(static_cast<size_t>(DuplicateScanner::quickHashBytes));
    const ssize_t read = readFully(file.get(), buffer.data(), buffer.size(), std::nullopt, turns);
    if (read < 0)
        return {};
    const XXH128_hash_t hash = XXH3_128bits(buffer.data(), size_t(read));
    return QByteArray::number(hash.high64, 16) + ':' + QByteArray::number(hash.low64, 16);
}

// libcrypto's digests, opened by the first scan that compares whole files.
struct DigestFunctions {
    Platform::LoadedLibrary::Function<&EVP_sha256> sha256;
    Platform::LoadedLibrary::Function<&EVP_MD_CTX_new> contextNew;
    Platform::LoadedLibrary::Function<&EVP_MD_CTX_free> contextFree;
    Platform::LoadedLibrary::Function<&EVP_MD_CTX_copy_ex> copy;
    Platform::LoadedLibrary::Function<&EVP_DigestInit_ex> initialise;
    Platform::LoadedLibrary::Function<&EVP_DigestUpdate> update;
    Platform::LoadedLibrary::Function<&EVP_DigestFinal_ex> finish;
};

const DigestFunctions* digestFunctions()
{
    return Platform::LoadedLibrary::functions<DigestFunctions>(TESSARY_CRYPTO_SONAME, Base::Log::storage());
}

// A SHA-256 under way; empty when libcrypto could not be had or failed.
class RunningDigest {
public:
    using Context = std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)>;

    static RunningDigest start()
    {
        const DigestFunctions* crypto = digestFunctions();
        if (!crypto)
            return RunningDigest(nullptr, Context(nullptr, nullptr));
        Context context(crypto->contextNew(), crypto->contextFree);
        if (context && crypto->initialise(context.get(), crypto->sha256(), nullptr) != 1)
            context.reset();
        return RunningDigest(crypto, std::move(context));
    }

    bool isValid() const { return bool(m_context); }

    // The same bytes so far, to go on with other bytes.
    RunningDigest copy() const
    {
        if (!m_context)
            return RunningDigest(m_crypto, Context(nullptr, nullptr));
        Context context(m_crypto->contextNew(), m_crypto->contextFree);
        if (context && m_crypto->copy(context.get(), m_context.get()) != 1)
            context.reset();
        return RunningDigest(m_crypto, std::move(context));
    }

    void add(const char* bytes, size_t length)
    {
        if (m_context && m_crypto->update(m_context.get(), bytes, length) != 1)
            m_context.reset();
    }

    // 64 lower-case hexadecimal digits, or empty.
    QByteArray finish()
    {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        if (!m_context || m_crypto->finish(m_context.get(), digest, &length) != 1)
            return {};
        m_context.reset();
        return QByteArray(reinterpret_cast<const char*>(digest), int(length)).toHex();
    }

private:
    RunningDigest(const DigestFunctions* crypto, Context context)
        : m_crypto(crypto)
        , m_context(std::move(context))
    {
    }

    const DigestFunctions* m_crypto;
    Context m_context;
};

// SHA-256 of the whole file, as 64 lower-case hexadecimal digits.
QByteArray fullDigest(const QString& path, DiskTurns* turns)
{
    RunningDigest digest = RunningDigest::start();
    if (!digest.isValid())
        return {};
    const FileDescriptor file = openForReading(path);
    if (!file.isValid())
        return {};
    ::posix_fadvise(file.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
    // A buffer that stays in the processor's cache between the read and the hashing.
    std::vector<char> buffer(fullHashChunk);
    for (;;) {
        const ssize_t read = readFully(file.get(), buffer.data(), buffer.size(), std::nullopt, turns);
        if (read < 0)
            return {};
        digest.add(buffer.data(), size_t(read));
        if (size_t(read) < buffer.size())
            break;
    }
    return digest.finish();
}

QDateTime modificationDate(const struct stat& status)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1'000'000,
                                          QTimeZone::utc());
}

// The candidates under the root in the order a depth-first walk meets them.
// Links are never followed, other file systems never entered.
class DuplicateWalk {
public:
    DuplicateWalk(qint64 minimum, const DuplicateScanner::CancellationCheck& isCancelled)
        : m_minimum(minimum)
        , m_isCancelled(isCancelled)
    {
    }

    std::vector<DuplicateCandidate> run(const QString& root)
    {
        FileDescriptor folder(::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY));
        struct stat status {};
        if (!folder.isValid() || ::fstat(folder.get(), &status) != 0 || cancelled())
            return {};
        m_rootDevice = status.st_dev;
        walk(folder.get(), QFile::encodeName(QDir::cleanPath(root)));
        return std::move(m_candidates);
    }

    qint64 skipped() const { return m_skipped; }

private:
    bool cancelled() { return m_isCancelled && m_isCancelled(); }

    // A folder's entry names, each followed by a NUL, in one string: one
    // allocation per folder rather than one per entry.
    struct Names {
        std::string text;
        std::vector<size_t> starts;
    };

    void walk(int folder, const QByteArray& path)
    {
        const Names names = namesIn(folder);
        for (const size_t start : names.starts) {
            const char* name = names.text.c_str() + start;
            if (++m_entries % walkCancelInterval == 0 && cancelled()) {
                m_stopped = true;
                return;
            }
            struct stat status {};
            if (::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
                ++m_skipped;
                continue;
            }
            // The path is made only for what is entered or kept, not for every file.
            const auto childPath = [&path, name] { return (path == "/" ? path : path + '/') + name; };
            if (S_ISDIR(status.st_mode)) {
                enter(folder, name, status, childPath);
                if (m_stopped)
                    return;
            } else if (S_ISREG(status.st_mode) && status.st_size >= m_minimum) {
                m_candidates.push_back({QFile::decodeName(childPath()), qint64(status.st_size), modificationDate(status),
                    status.st_dev, status.st_ino, {}});
            }
        }
    }

    template<typename ChildPath>
    void enter(int parent, const char* name, const struct stat& status, const ChildPath& childPath)
    {
        if (status.st_dev != m_rootDevice || DuplicateScanner::excludedDirectoryNames().contains(QString::fromUtf8(name)))
            return;
        const FileDescriptor child(::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
        if (!child.isValid()) {
            ++m_skipped;
            return;
        }
        walk(child.get(), childPath());
    }

    Names namesIn(int folder)
    {
        Names names;
        for (;;) {
            const ssize_t length = ::getdents64(folder, m_buffer.data(), m_buffer.size());
            if (length < 0)
                ++m_skipped;
            if (length <= 0)
                return names;
            for (ssize_t offset = 0; offset < length;) {
                const auto* entry = reinterpret_cast<const dirent64*>(m_buffer.data() + offset);
                offset += entry->d_reclen;
                const std::string_view name(entry->d_name);
                if (name != "." && name != ".." && entry->d_type != DT_LNK) {
                    names.starts.push_back(names.text.size());
                    names.text.append(name).push_back('\0');
                }
            }
        }
    }

    const qint64 m_minimum;
    const DuplicateScanner::CancellationCheck& m_isCancelled;
    dev_t m_rootDevice = 0;
    qint64 m_entries = 0;
    qint64 m_skipped = 0;
    bool m_stopped = false;
    std::vector<DuplicateCandidate> m_candidates;
    std::vector<char> m_buffer = std::vector<char>(64 * 1024);
};

// Members of the groups that share a key, in their order, groups of one left out.
template <typename Key, typename KeyOf>
std::vector<DuplicateCandidate> membersSharingKeys(std::vector<DuplicateCandidate> candidates, KeyOf keyOf)
{
    QHash<Key, int> counts;
    for (const DuplicateCandidate& candidate : candidates)
        ++counts[keyOf(candidate)];
    std::vector<DuplicateCandidate> kept;
    for (DuplicateCandidate& candidate : candidates) {
        if (counts.value(keyOf(candidate)) >= 2)
            kept.push_back(std::move(candidate));
    }
    return kept;
}

// Of several links to one file, the first the walk met; a size left with one
// file drops out.
std::vector<DuplicateCandidate> withoutHardLinks(std::vector<DuplicateCandidate> candidates)
{
    std::unordered_set<DeviceInode, DeviceInodeHash> seen;
    std::vector<DuplicateCandidate> kept;
    for (DuplicateCandidate& candidate : candidates) {
        if (seen.insert({candidate.device, candidate.inode}).second)
            kept.push_back(std::move(candidate));
    }
    return membersSharingKeys<qint64>(std::move(kept), [](const DuplicateCandidate& candidate) { return candidate.bytes; });
}

// How the files are read: on the calling thread and up to `threads` less one
// of the pool's, the disk's turns taken when it has fewer.
struct DuplicateReading {
    QThreadPool* pool = nullptr;
    int threads = 1;
    DiskTurns* turns = nullptr;
};

// Hashes every candidate, over the pool when there is one, and keeps those
// that collide on size and digest.
std::vector<DuplicateCandidate> colliding(std::vector<DuplicateCandidate> candidates,
                                          QByteArray (*hash)(const QString&, DiskTurns*),
                                          const DuplicateScanner::CancellationCheck& isCancelled, const DuplicateReading& reading)
{
    const auto hashOne = [&](qsizetype index) {
        DuplicateCandidate& candidate = candidates[size_t(index)];
        candidate.digest = isCancelled && isCancelled() ? QByteArray() : hash(candidate.path, reading.turns);
    };
    Base::ParallelEach::runOn(reading.pool, qsizetype(candidates.size()), hashOne, reading.threads - 1);
    std::erase_if(candidates, [](const DuplicateCandidate& candidate) { return candidate.digest.isEmpty(); });
    return membersSharingKeys<QByteArray>(std::move(candidates), [](const DuplicateCandidate& candidate) {
        return QByteArray::number(candidate.bytes) + ':' + candidate.digest;
    });
}

// Files of one size and first block, read side by side: first their last
// block, where files of one make and size most often differ, then from the
// start a chunk at a time. Files part into classes where their bytes part
// and a class of one drops out. A class that reaches the end holds copies;
// SHA-256 runs over the chunks of its first member as they are compared
// (the running digest is copied where a class parts), so copies are read once
// and their digest comes from the bytes compared.
class IdenticalClasses {
public:
    // More files than this in one size are hashed one by one instead, so a
    // bucket never holds too many files open or buffers in memory.
    static constexpr size_t mostReadTogether = 32;
    // The last block compared first.
    static constexpr qint64 tailBytes = DuplicateScanner::quickHashBytes;

    IdenticalClasses(std::vector<DuplicateCandidate>& candidates, const DuplicateScanner::CancellationCheck& isCancelled,
                     DiskTurns* turns)
        : m_candidates(candidates)
        , m_isCancelled(isCancelled)
        , m_turns(turns)
    {
    }

    void sort(const std::vector<size_t>& bucket) const
    {
        std::vector<Member> members;
        for (const size_t index : bucket) {
            FileDescriptor file = openForReading(m_candidates[index].path);
            if (file.isValid()) {
                ::posix_fadvise(file.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
                members.push_back({index, std::move(file)});
            }
        }
        if (members.size() < 2)
            return;
        Chunks chunks;
        std::vector<Class> classes;
        const qint64 bytes = m_candidates[bucket.front()].bytes;
        if (bytes > qint64(compareChunk)) {
            for (Part& part : parted(members, chunks, bytes - tailBytes)) {
                if (part.members.size() >= 2)
                    classes.push_back({std::move(part.members), RunningDigest::start()});
                chunks.give(std::move(part.chunk));
            }
        } else {
            classes.push_back({std::move(members), RunningDigest::start()});
        }
        while (!classes.empty()) {
            if (m_isCancelled && m_isCancelled())
                return;
            std::vector<Class> next;
            for (Class& whole : classes)
                advance(whole, next, chunks);
            classes = std::move(next);
        }
    }

private:
    struct Member {
        size_t index = 0;
        FileDescriptor file;
    };

    struct Class {
        std::vector<Member> members;
        RunningDigest digest;
    };

    // Members whose chunks are equal, with that chunk.
    struct Part {
        std::vector<Member> members;
        std::vector<char> chunk;
        ssize_t length = 0;
    };

    class Chunks {
    public:
        std::vector<char> take()
        {
            if (m_spare.empty())
                return std::vector<char>(compareChunk);
            std::vector<char> chunk = std::move(m_spare.back());
            m_spare.pop_back();
            return chunk;
        }
        void give(std::vector<char> chunk) { m_spare.push_back(std::move(chunk)); }

    private:
        std::vector<std::vector<char>> m_spare;
    };

    // Reads a chunk of each member, at `offset` or else where its last read
    // ended, into one scratch chunk held against the parts met so far, so
    // that the bytes compared are still in the processor's cache. A member
    // whose read failed drops out.
    std::vector<Part> parted(std::vector<Member>& members, Chunks& chunks, std::optional<qint64> offset = {}) const
    {
        std::vector<Part> parts;
        std::vector<char> scratch = chunks.take();
        for (Member& member : members) {
            const size_t wanted = offset ? size_t(tailBytes) : scratch.size();
            const ssize_t length = readFully(member.file.get(), scratch.data(), wanted, offset, m_turns);
            if (length < 0)
                continue;
            const auto part = std::find_if(parts.begin(), parts.end(), [&](const Part& part) {
                return part.length == length && std::memcmp(part.chunk.data(), scratch.data(), size_t(length)) == 0;
            });
            if (part != parts.end()) {
                part->members.push_back(std::move(member));
                continue;
            }
            Part& fresh = parts.emplace_back();
            fresh.members.push_back(std::move(member));
            fresh.chunk = std::exchange(scratch, chunks.take());
            fresh.length = length;
        }
        chunks.give(std::move(scratch));
        return parts;
    }

    // Reads the next chunk of every member, parts the class where the chunks
    // differ, and carries on with the parts that still have two members.
    void advance(Class& whole, std::vector<Class>& next, Chunks& chunks) const
    {
        std::vector<Part> parts = parted(whole.members, chunks);
        size_t remaining = size_t(std::count_if(parts.begin(), parts.end(), [](const Part& part) {
            return part.members.size() >= 2;
        }));
        for (Part& part : parts) {
            if (part.members.size() >= 2) {
                // The last class to go on takes the running digest; any other gets a copy.
                RunningDigest digest = --remaining == 0 ? std::move(whole.digest) : whole.digest.copy();
                digest.add(part.chunk.data(), size_t(part.length));
                if (part.length < ssize_t(compareChunk))
                    finish(part.members, digest.finish());
                else
                    next.push_back({std::move(part.members), std::move(digest)});
            }
            chunks.give(std::move(part.chunk));
        }
    }

    void finish(const std::vector<Member>& copies, const QByteArray& digest) const
    {
        for (const Member& member : copies)
            m_candidates[member.index].digest = digest;
    }

    std::vector<DuplicateCandidate>& m_candidates;
    const DuplicateScanner::CancellationCheck& m_isCancelled;
    DiskTurns* const m_turns;
};

// Candidates that collide on size and quick digest, compared in full bucket
// by bucket, over the pool when there is one; those with an identical copy
// are kept, each with the SHA-256 of its contents.
std::vector<DuplicateCandidate> identical(std::vector<DuplicateCandidate> candidates,
                                          const DuplicateScanner::CancellationCheck& isCancelled, const DuplicateReading& reading)
{
    QHash<QByteArray, qsizetype> bucketOf;
    std::vector<std::vector<size_t>> buckets;
    for (size_t index = 0; index < candidates.size(); ++index) {
        const QByteArray key = QByteArray::number(candidates[index].bytes) + ':' + candidates[index].digest;
        candidates[index].digest.clear();
        auto bucket = bucketOf.constFind(key);
        if (bucket == bucketOf.cend()) {
            bucket = bucketOf.insert(key, qsizetype(buckets.size()));
            buckets.emplace_back();
        }
        buckets[size_t(bucket.value())].push_back(index);
    }
    // The costliest buckets first, so that no large one is left to run
    // alone at the end while the other threads wait.
    std::vector<size_t> order(buckets.size());
    for (size_t bucket = 0; bucket < order.size(); ++bucket)
        order[bucket] = bucket;
    const auto cost = [&](size_t bucket) {
        return candidates[buckets[bucket].front()].bytes * qint64(buckets[bucket].size());
    };
    std::stable_sort(order.begin(), order.end(), [&](size_t left, size_t right) { return cost(left) > cost(right); });
    const IdenticalClasses classes(candidates, isCancelled, reading.turns);
    const auto sortBucket = [&](qsizetype turn) {
        const std::vector<size_t>& members = buckets[order[size_t(turn)]];
        if (members.size() <= IdenticalClasses::mostReadTogether) {
            classes.sort(members);
            return;
        }
        for (const size_t index : members)
            candidates[index].digest =
                isCancelled && isCancelled() ? QByteArray() : fullDigest(candidates[index].path, reading.turns);
    };
    Base::ParallelEach::runOn(reading.pool, qsizetype(buckets.size()), sortBucket, reading.threads - 1);
    std::erase_if(candidates, [](const DuplicateCandidate& candidate) { return candidate.digest.isEmpty(); });
    return membersSharingKeys<QByteArray>(std::move(candidates), [](const DuplicateCandidate& candidate) {
        return QByteArray::number(candidate.bytes) + ':' + candidate.digest;
    });
}

// The oldest copy of each clone family stands for it and counts the others.
QList<DuplicateFile> collapsingClones(const QList<DuplicateFile>& files, const Platform::CloneProbe* probe)
{
    QList<DuplicateFile> collapsed;
    QHash<quint64, qsizetype> families;
    for (DuplicateFile file : files) {
        const auto info = probe ? probe->read(file.path) : std::nullopt;
        if (!info) {
            collapsed.append(file);
            continue;
        }
        if (const auto family = families.constFind(info->cloneId); family != families.cend()) {
            ++collapsed[*family].clones;
            continue;
        }
        file.privateBytes = std::max<qint64>(0, info->privateBytes);
        families.insert(info->cloneId, collapsed.size());
        collapsed.append(file);
    }
    return collapsed;
}

bool isWorthListing(const QList<DuplicateFile>& files)
{
    return files.size() >= 2
           && std::any_of(files.cbegin(), files.cend(), [](const DuplicateFile& file) { return file.freedBytes() > 0; });
}

} // namespace

const QSet<QString>& DuplicateScanner::excludedDirectoryNames()
{
    static const QSet<QString> names = LargeFileScanner::excludedDirectoryNames()
                                       + QSet<QString>{QStringLiteral("CoreSimulator"), QStringLiteral("DerivedData"),
                                           QStringLiteral("Caches")};
    return names;
}

DuplicateScanResult DuplicateScanner::scanReport(const QString& root, qint64 minimum, const CancellationCheck& isCancelled,
                                                 const Progress& progress, const Environment& environment)
{
    const auto cancelled = [&isCancelled] { return isCancelled && isCancelled(); };
    const auto say = [&progress](const QString& line) {
        if (progress)
            progress(line);
    };
    say(QStringLiteral("Listing files"));
    DuplicateWalk walk(minimum, isCancelled);
    std::vector<DuplicateCandidate> candidates = walk.run(root);
    if (cancelled())
        return {};
    candidates = membersSharingKeys<qint64>(std::move(candidates), [](const DuplicateCandidate& candidate) { return candidate.bytes; });
    candidates = withoutHardLinks(std::move(candidates));
    if (cancelled() || candidates.empty())
        return {{}, 0, walk.skipped()};

    say(QStringLiteral("Comparing %1 files").arg(candidates.size()));
    // A few threads compare side by side; when the disk takes fewer readers,
    // only reads that must wait for it take turns.
    const int threads = std::max(environment.readers, comparingThreads);
    std::optional<DiskTurns> turns;
    if (environment.readers > 0 && environment.readers < threads)
        turns.emplace(environment.readers);
    const DuplicateReading reading{environment.pool, threads, turns ? &*turns : nullptr};
    candidates = colliding(std::move(candidates), &quickDigest, isCancelled, reading);
    if (cancelled())
        return {};
    if (candidates.empty())
        return {{}, 0, walk.skipped()};
    say(QStringLiteral("Reading %1 files in full").arg(candidates.size()));
    candidates = identical(std::move(candidates), isCancelled, reading);
    if (cancelled())
        return {};

    DuplicateScanResult result{{}, 0, walk.skipped()};
    QList<QByteArray> digests;
    QHash<QByteArray, QList<DuplicateFile>> byDigest;
    for (const DuplicateCandidate& candidate : candidates) {
        if (!byDigest.contains(candidate.digest))
            digests.append(candidate.digest);
        byDigest[candidate.digest].append({candidate.path, candidate.bytes, candidate.modifiedAt, std::nullopt, 0});
    }
    for (const QByteArray& digest : std::as_const(digests)) {
        QList<DuplicateFile> files = byDigest.value(digest);
        std::stable_sort(files.begin(), files.end(), [](const DuplicateFile& left, const DuplicateFile& right) {
            return left.modifiedAt < right.modifiedAt;
        });
        const QList<DuplicateFile> collapsed = collapsingClones(files, environment.clones);
        if (!isWorthListing(collapsed)) {
            result.clonesLeftAlone += int(files.size());
            continue;
        }
        for (const DuplicateFile& file : collapsed)
            result.clonesLeftAlone += file.clones;
        result.groups.append({QString::fromLatin1(digest), collapsed, files.first().bytes});
    }
    std::stable_sort(result.groups.begin(), result.groups.end(), [](const DuplicateGroup& left, const DuplicateGroup& right) {
        return left.reclaimable(left.files.first().path) > right.reclaimable(right.files.first().path);
    });
    return result;
}

bool DuplicateScanner::isIdentical(const QString& first, const QString& second)
{
    const auto standardised = [](const QString& path) { return QDir::cleanPath(QDir::current().absoluteFilePath(path)); };
    if (standardised(first) == standardised(second))
        return false;
    const FileDescriptor one = openForReading(first);
    const FileDescriptor other = openForReading(second);
    if (!one.isValid() || !other.isValid())
        return false;
    std::vector<char> left(compareChunk);
    std::vector<char> right(compareChunk);
    for (;;) {
        const ssize_t leftRead = readFully(one.get(), left.data(), left.size());
        const ssize_t rightRead = readFully(other.get(), right.data(), right.size());
        if (leftRead < 0 || rightRead < 0 || leftRead != rightRead
            || std::memcmp(left.data(), right.data(), size_t(leftRead)) != 0)
            return false;
        if (leftRead == 0)
            return true;
    }
}

} // namespace Features::Storage
