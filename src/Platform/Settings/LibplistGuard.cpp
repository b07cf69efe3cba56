#include "Platform/Settings/LibplistGuard.h"

#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

namespace Platform {

namespace {

constexpr qsizetype binaryHeaderSize = 8;
constexpr qsizetype binaryTrailerSize = 32;
constexpr int deepestNesting = 64;
// Shared objects may be reached many times; this bounds the walk.
constexpr int mostVisits = 1 << 20;

uint64_t readBigEndian(const QByteArray& bytes, qsizetype at, int width)
{
    uint64_t value = 0;
    for (int index = 0; index < width; ++index)
        value = (value << 8) | uint64_t(uchar(bytes[at + index]));
    return value;
}

class BinaryWalker {
public:
    explicit BinaryWalker(const QByteArray& bytes) : m_bytes(bytes) {}

    bool walk()
    {
        const qsizetype size = m_bytes.size();
        if (size < binaryHeaderSize + binaryTrailerSize + 1)
            return false;
        const qsizetype trailer = size - binaryTrailerSize;
        m_offsetSize = byteAt(trailer + 6);
        m_referenceSize = byteAt(trailer + 7);
        const uint64_t objectCount = bigEndian(trailer + 8, 8);
        const uint64_t topObject = bigEndian(trailer + 16, 8);
        const uint64_t tableStart = bigEndian(trailer + 24, 8);
        if (m_offsetSize < 1 || m_offsetSize > 8 || m_referenceSize < 1 || m_referenceSize > 8)
            return false;
        if (objectCount == 0 || topObject >= objectCount || tableStart < uint64_t(binaryHeaderSize)
            || tableStart >= uint64_t(trailer))
            return false;
        if (objectCount > (uint64_t(trailer) - tableStart) / uint64_t(m_offsetSize))
            return false;
        m_objectsEnd = qsizetype(tableStart);
        m_objectCount = objectCount;
        m_onPath.assign(size_t(objectCount), false);
        return object(topObject, 0);
    }

private:
    int byteAt(qsizetype at) const { return uchar(m_bytes[at]); }

    uint64_t bigEndian(qsizetype at, int width) const { return readBigEndian(m_bytes, at, width); }

    bool fits(qsizetype at, uint64_t length) const
    {
        return at <= m_objectsEnd && length <= uint64_t(m_objectsEnd - at);
    }

    std::optional<qsizetype> offsetOf(uint64_t reference) const
    {
        const uint64_t offset = bigEndian(m_objectsEnd + qsizetype(reference) * m_offsetSize, m_offsetSize);
        if (offset < uint64_t(binaryHeaderSize) || offset >= uint64_t(m_objectsEnd))
            return std::nullopt;
        return qsizetype(offset);
    }

    // The count after a marker: in its low nibble, or an integer that follows.
    std::optional<uint64_t> countAt(qsizetype& at, int nibble) const
    {
        if (nibble != 0x0F)
            return uint64_t(nibble);
        if (!fits(at, 1))
            return std::nullopt;
        const int marker = byteAt(at++);
        if ((marker & 0xF0) != 0x10 || (marker & 0x0F) > 3)
            return std::nullopt;
        const int width = 1 << (marker & 0x0F);
        if (!fits(at, uint64_t(width)))
            return std::nullopt;
        const uint64_t count = bigEndian(at, width);
        at += width;
        return count;
    }

    bool textWithoutNull(qsizetype at, uint64_t units, int unitSize) const
    {
        if (units > uint64_t(m_objectsEnd) || !fits(at, units * uint64_t(unitSize)))
            return false;
        for (uint64_t unit = 0; unit < units; ++unit)
            if (bigEndian(at + qsizetype(unit) * unitSize, unitSize) == 0)
                return false;
        return true;
    }

    bool references(qsizetype at, uint64_t count, int depth, bool keysAreTexts)
    {
        if (count > uint64_t(m_objectsEnd) || !fits(at, count * uint64_t(m_referenceSize)))
            return false;
        for (uint64_t index = 0; index < count; ++index) {
            const uint64_t reference = bigEndian(at + qsizetype(index) * m_referenceSize, m_referenceSize);
            if (keysAreTexts && !isText(reference))
                return false;
            if (!object(reference, depth + 1))
                return false;
        }
        return true;
    }

    bool isText(uint64_t reference) const
    {
        if (reference >= m_objectCount)
            return false;
        const std::optional<qsizetype> at = offsetOf(reference);
        if (!at)
            return false;
        const int kind = byteAt(*at) >> 4;
        return kind == 0x5 || kind == 0x6;
    }

    bool object(uint64_t reference, int depth)
    {
        if (reference >= m_objectCount || depth > deepestNesting || ++m_visits > mostVisits
            || m_onPath[size_t(reference)])
            return false;
        const std::optional<qsizetype> start = offsetOf(reference);
        if (!start)
            return false;
        m_onPath[size_t(reference)] = true;
        const bool safe = objectAt(*start, depth);
        m_onPath[size_t(reference)] = false;
        return safe;
    }

    bool objectAt(qsizetype at, int depth)
    {
        const int marker = byteAt(at++);
        const int nibble = marker & 0x0F;
        switch (marker >> 4) {
        case 0x0: return marker == 0x08 || marker == 0x09;
        case 0x1: return nibble <= 4 && fits(at, uint64_t(1) << nibble);
        case 0x2: return (nibble == 2 || nibble == 3) && fits(at, uint64_t(1) << nibble);
        case 0x3: return marker == 0x33 && fits(at, 8);
        case 0x4: {
            const std::optional<uint64_t> length = countAt(at, nibble);
            return length && fits(at, *length);
        }
        case 0x5:
        case 0x6: {
            const std::optional<uint64_t> units = countAt(at, nibble);
            return units && textWithoutNull(at, *units, (marker >> 4) == 0x5 ? 1 : 2);
        }
        case 0xA: {
            const std::optional<uint64_t> count = countAt(at, nibble);
            return count && references(at, *count, depth, false);
        }
        case 0xD: {
            const std::optional<uint64_t> count = countAt(at, nibble);
            if (!count || *count > uint64_t(m_objectsEnd))
                return false;
            const qsizetype values = at + qsizetype(*count) * m_referenceSize;
            return references(at, *count, depth, true) && references(values, *count, depth, false);
        }
        default: return false; // no kind the settings use
        }
    }

    const QByteArray& m_bytes;
    int m_offsetSize = 0;
    int m_referenceSize = 0;
    qsizetype m_objectsEnd = 0;
    uint64_t m_objectCount = 0;
    int m_visits = 0;
    std::vector<bool> m_onPath;
};

// The start of every date object listed in the offset table.
QList<qsizetype> dateObjects(const QByteArray& bytes)
{
    QList<qsizetype> found;
    if (!LibplistGuard::isBinary(bytes) || bytes.size() < binaryHeaderSize + binaryTrailerSize)
        return found;
    const qsizetype trailer = bytes.size() - binaryTrailerSize;
    const int offsetSize = uchar(bytes[trailer + 6]);
    const uint64_t objectCount = readBigEndian(bytes, trailer + 8, 8);
    const uint64_t tableStart = readBigEndian(bytes, trailer + 24, 8);
    if (offsetSize < 1 || offsetSize > 8 || tableStart >= uint64_t(trailer)
        || objectCount > (uint64_t(trailer) - tableStart) / uint64_t(offsetSize))
        return found;
    for (uint64_t index = 0; index < objectCount; ++index) {
        const uint64_t offset = readBigEndian(bytes, qsizetype(tableStart + index * uint64_t(offsetSize)), offsetSize);
        if (offset >= uint64_t(binaryHeaderSize) && offset + 9 <= tableStart && uchar(bytes[qsizetype(offset)]) == 0x33)
            found.append(qsizetype(offset));
    }
    return found;
}

double dateSecondsAt(const QByteArray& bytes, qsizetype object)
{
    return std::bit_cast<double>(readBigEndian(bytes, object + 1, 8));
}

void setDateSecondsAt(QByteArray& bytes, qsizetype object, double seconds)
{
    uint64_t value = std::bit_cast<uint64_t>(seconds);
    for (int index = 8; index >= 1; --index, value >>= 8)
        bytes[object + index] = char(value & 0xFF);
}

} // namespace

QList<double> LibplistGuard::takeOutDates(QByteArray& bytes)
{
    QList<double> seconds;
    for (const qsizetype object : dateObjects(bytes)) {
        seconds.append(dateSecondsAt(bytes, object));
        setDateSecondsAt(bytes, object, double(seconds.size() - 1));
    }
    return seconds;
}

void LibplistGuard::putBackDates(QByteArray& bytes, const QList<double>& seconds)
{
    for (const qsizetype object : dateObjects(bytes)) {
        const double index = dateSecondsAt(bytes, object);
        if (index >= 0 && index < double(seconds.size()))
            setDateSecondsAt(bytes, object, seconds[qsizetype(index)]);
    }
}

bool LibplistGuard::isBinary(const QByteArray& bytes)
{
    return bytes.startsWith("bplist00");
}

bool LibplistGuard::isSafe(const QByteArray& bytes)
{
    return isBinary(bytes) && BinaryWalker(bytes).walk();
}

} // namespace Platform
