#include "Features/Storage/Cleanup/PathNesting.h"

#include <QDir>

#include <algorithm>
#include <bit>
#include <cstring>

namespace Features::Storage {

namespace {

// A multiplicative hash taken four characters at a time, the last few
// padded with zeros. Its high bits choose the slot; the low ones, mixed with
// the high, tell most paths sharing a slot apart without reading them.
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

// The top bit of each of the four characters that is a slash, and of no
// other: exact for each character, unlike the quicker test for any at all.
quint64 slashBits(quint64 fourCharacters)
{
    constexpr quint64 low15 = everyCharacter * 0x7fff;
    const quint64 apart = fourCharacters ^ (everyCharacter * u'/');
    return ~(((apart & low15) + low15) | apart | low15);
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

quint64 pathHash(QStringView path)
{
    const char16_t* characters = path.utf16();
    const qsizetype size = path.size();
    quint64 state = 0;
    qsizetype start = 0;
    for (; start + 4 <= size; start += 4)
        state = nextPathHash(state, fourCharactersAt(characters + start, 4));
    return finishedPathHash(state, fourCharactersAt(characters + start, size - start), size - start);
}

} // namespace

PathNesting::PathNesting(qsizetype expected)
{
    m_paths.reserve(size_t(expected));
}

void PathNesting::add(QStringView path)
{
    if (!noteFolders(path)) {
        m_cleanedCopies.append(QDir::cleanPath(path.toString()));
        path = m_cleanedCopies.last();
        noteFolders(path);
    }
    m_paths.push_back(path);
    m_pathLengths.insert(path.size());
    m_hashed = false;
}

// Notes the lengths of the folders the path lies in, unless it has an empty,
// "." or ".." part or is not absolute: then QDir::cleanPath would change it,
// and it stops with false.
bool PathNesting::noteFolders(QStringView path)
{
    const qsizetype size = path.size();
    if (size == 0 || path[0] != u'/')
        return false;
    const char16_t* characters = path.utf16();
    for (qsizetype start = 0; start < size; start += 4) {
        const qsizetype count = std::min<qsizetype>(4, size - start);
        // The padding past the end is zeros, never a slash.
        for (quint64 slashes = slashBits(fourCharactersAt(characters + start, count)); slashes != 0;
             slashes &= slashes - 1) {
            const qsizetype index = start + std::countr_zero(slashes) / 16;
            // Most names start with neither a dot nor a slash.
            const char16_t next = index + 1 < size ? characters[index + 1] : u'\0';
            if ((next == u'.' || next == u'/' || next == u'\0') && !isCleanAfterSlash(path, index))
                return false;
            if (index > 1)
                m_folderLengths.insert(index);
        }
    }
    return true;
}

// Places the paths that could be another's folder in the table, at most
// half of whose slots are taken, so that a miss ends quickly.
void PathNesting::hashPossibleFolders()
{
    qsizetype possible = 0;
    for (QStringView path : m_paths)
        possible += m_folderLengths.contains(path.size());
    const size_t slotCount = std::bit_ceil(size_t(std::max<qsizetype>(possible, 4)) * 2);
    m_slots.assign(slotCount, Slot());
    m_shift = 64 - std::countr_zero(slotCount);
    for (size_t number = 0; number < m_paths.size(); ++number) {
        if (m_folderLengths.contains(m_paths[number].size()))
            place(pathHash(m_paths[number]), qint32(number));
    }
    m_hashed = true;
}

void PathNesting::place(quint64 hash, qint32 number)
{
    const size_t mask = m_slots.size() - 1;
    size_t slot = size_t(hash >> m_shift);
    while (m_slots[slot].number >= 0)
        slot = (slot + 1) & mask;
    m_slots[slot] = {quint32(hash), number};
}

bool PathNesting::liesInsideAnother(qsizetype number)
{
    if (!m_hashed)
        hashPossibleFolders();
    const QStringView path = m_paths[size_t(number)];
    const size_t mask = m_slots.size() - 1;
    const std::vector<quint64>& lengths = m_pathLengths.words();
    for (size_t word = 0; word < lengths.size(); ++word) {
        for (quint64 bits = lengths[word]; bits != 0; bits &= bits - 1) {
            const qsizetype length = qsizetype(word * 64) + std::countr_zero(bits);
            if (length >= path.size())
                return false;
            // The root holds nothing here.
            if (length < 2 || path[length] != u'/')
                continue;
            const quint64 folder = pathHash(path.first(length));
            for (size_t slot = size_t(folder >> m_shift); m_slots[slot].number >= 0; slot = (slot + 1) & mask) {
                if (m_slots[slot].tag == quint32(folder) && isFolderOf(m_paths[size_t(m_slots[slot].number)], path))
                    return true;
            }
        }
    }
    return false;
}

} // namespace Features::Storage
