#include "Features/Storage/Cleanup/PathNesting.h"

#include <QDir>

#include <algorithm>
#include <bit>
#include <cstring>

namespace Features::Storage {

namespace {

// A multiplicative hash taken four characters at a time, the last few
// padded with zeros; the hash of every folder of a path falls out of the same
// walk, from the state before the folder's last four characters. Its high
// bits choose the slot; the low ones, mixed with the high, tell most paths
// sharing a slot apart without reading them.
constexpr quint64 pathHashFactor = 0x9e3779b97f4a7c15ULL;
constexpr quint64 everyCharacter = 0x0001000100010001ULL;

quint64 nextPathHash(quint64 state, quint64 fourCharacters)
{
    return (state ^ fourCharacters) * pathHashFactor;
}

quint64 finishedPathHash(quint64 state, quint64 fourCharacters, qsizetype count)
{
    if (count == 0)
        return state ^ (state >> 31);
    const quint64 hash = nextPathHash(state, fourCharacters & (~0ULL >> (64 - 16 * count)));
    return hash ^ (hash >> 31);
}

// Up to four characters, the first in the lowest bits; four at once in one
// load, fewer one by one.
quint64 fourCharactersAt(const char16_t* characters, qsizetype count)
{
    quint64 four = 0;
    if (count == 4) {
        // The first character lands in the lowest bits on this byte order.
        static_assert(std::endian::native == std::endian::little);
        std::memcpy(&four, characters, sizeof(four));
        return four;
    }
    for (qsizetype index = 0; index < count; ++index)
        four |= quint64(characters[index]) << (16 * index);
    return four;
}

bool holdsSlash(quint64 fourCharacters)
{
    const quint64 apart = fourCharacters ^ (everyCharacter * u'/');
    return ((apart - everyCharacter) & ~apart & (everyCharacter << 15)) != 0;
}

// Whether what follows the slash at `index` is a name other than "." and
// "..", or nothing in the root itself.
bool isCleanAfterSlash(QStringView path, qsizetype index)
{
    const qsizetype size = path.size();
    if (index + 1 == size)
        return size == 1;
    const QChar next = path[index + 1];
    if (next == u'/')
        return false;
    if (next != u'.')
        return true;
    if (index + 2 == size || path[index + 2] == u'/')
        return false;
    return !(path[index + 2] == u'.' && (index + 3 == size || path[index + 3] == u'/'));
}

// Whether `path` lies inside `folder`; a path is never inside the root here.
bool isFolderOf(QStringView folder, QStringView path)
{
    return folder.size() > 1 && folder.size() < path.size() && path[folder.size()] == u'/' && path.startsWith(folder);
}

} // namespace

PathNesting::PathNesting(qsizetype expected)
{
    m_paths.reserve(size_t(expected));
    m_hashes.reserve(size_t(expected));
    m_folderStarts.reserve(size_t(expected) + 1);
    // Most paths lie a handful of folders deep.
    m_folderHashes.reserve(size_t(expected) * 6);
    reserveSlots(std::max<qsizetype>(expected, 8));
}

void PathNesting::add(QStringView path)
{
    quint64 hash = 0;
    if (!walk(path, hash)) {
        m_folderHashes.resize(size_t(m_folderStarts.back()));
        m_cleanedCopies.append(QDir::cleanPath(path.toString()));
        path = m_cleanedCopies.last();
        walk(path, hash);
    }
    m_paths.push_back(path);
    m_hashes.push_back(hash);
    m_folderStarts.push_back(qsizetype(m_folderHashes.size()));
    // At most half the slots are taken, so that a miss ends quickly.
    if (m_paths.size() * 2 > m_slots.size())
        reserveSlots(qsizetype(m_paths.size()));
    else
        place(hash, qint32(m_paths.size() - 1));
}

// The path's hash and its folders' hashes, unless it has an empty, "." or
// ".." part or is not absolute: then QDir::cleanPath would change it, and
// the walk stops with false.
bool PathNesting::walk(QStringView path, quint64& hash)
{
    const qsizetype size = path.size();
    if (size == 0 || path[0] != u'/')
        return false;
    const char16_t* characters = path.utf16();
    quint64 state = 0;
    for (qsizetype start = 0; start < size; start += 4) {
        const qsizetype count = std::min<qsizetype>(4, size - start);
        const quint64 four = fourCharactersAt(characters + start, count);
        if (holdsSlash(four)) {
            for (qsizetype index = start; index < start + count; ++index) {
                if (characters[index] != u'/')
                    continue;
                if (!isCleanAfterSlash(path, index))
                    return false;
                if (index > 0)
                    m_folderHashes.push_back(finishedPathHash(state, four, index - start));
            }
        }
        if (count < 4) {
            hash = finishedPathHash(state, four, count);
            return true;
        }
        state = nextPathHash(state, four);
    }
    hash = finishedPathHash(state, 0, 0);
    return true;
}

void PathNesting::reserveSlots(qsizetype count)
{
    const size_t slotCount = std::bit_ceil(size_t(count) * 2);
    m_slots.assign(slotCount, Slot());
    m_shift = 64 - std::countr_zero(slotCount);
    for (size_t number = 0; number < m_paths.size(); ++number)
        place(m_hashes[number], qint32(number));
}

void PathNesting::place(quint64 hash, qint32 number)
{
    const size_t mask = m_slots.size() - 1;
    size_t slot = size_t(hash >> m_shift);
    while (m_slots[slot].number >= 0)
        slot = (slot + 1) & mask;
    m_slots[slot] = {quint32(hash), number};
}

bool PathNesting::liesInsideAnother(qsizetype number) const
{
    const QStringView path = m_paths[size_t(number)];
    const size_t mask = m_slots.size() - 1;
    const auto first = m_folderHashes.begin() + m_folderStarts[size_t(number)];
    const auto last = m_folderHashes.begin() + m_folderStarts[size_t(number) + 1];
    for (auto folder = first; folder != last; ++folder) {
        for (size_t slot = size_t(*folder >> m_shift); m_slots[slot].number >= 0; slot = (slot + 1) & mask) {
            if (m_slots[slot].tag == quint32(*folder) && isFolderOf(m_paths[size_t(m_slots[slot].number)], path))
                return true;
        }
    }
    return false;
}

} // namespace Features::Storage
