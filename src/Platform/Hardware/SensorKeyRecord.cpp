#include "Platform/Hardware/SensorKeyRecord.h"

#include <QtEndian>

namespace Platform {

namespace {

constexpr qsizetype keyOffset = 0;
constexpr qsizetype dataSizeOffset = 28;
constexpr qsizetype dataTypeOffset = 32;
constexpr qsizetype resultOffset = 40;
constexpr qsizetype commandOffset = 42;
constexpr qsizetype indexOffset = 44;
constexpr qsizetype bytesOffset = 48;

void put(QByteArray& record, qsizetype offset, quint32 value)
{
    qToUnaligned(value, record.data() + offset);
}

quint32 take(const QByteArray& record, qsizetype offset)
{
    return qFromUnaligned<quint32>(record.constData() + offset);
}

} // namespace

QByteArray SensorKeyRecord::encoded() const
{
    QByteArray record(recordSize, '\0');
    put(record, keyOffset, key);
    put(record, dataSizeOffset, dataSize);
    put(record, dataTypeOffset, dataType);
    record[resultOffset] = char(result);
    record[commandOffset] = char(command);
    put(record, indexOffset, index);
    record.replace(bytesOffset, std::min(bytes.size(), maximumValueSize), bytes.left(maximumValueSize));
    return record;
}

std::optional<SensorKeyRecord> SensorKeyRecord::decoded(const QByteArray& record)
{
    if (record.size() != recordSize)
        return std::nullopt;
    SensorKeyRecord data;
    data.key = take(record, keyOffset);
    data.dataSize = take(record, dataSizeOffset);
    data.dataType = take(record, dataTypeOffset);
    data.result = quint8(record[resultOffset]);
    data.command = quint8(record[commandOffset]);
    data.index = take(record, indexOffset);
    data.bytes = record.mid(bytesOffset, maximumValueSize);
    return data;
}

std::optional<quint32> SensorKeyRecord::fourCharCode(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    if (utf8.size() != 4)
        return std::nullopt;
    return qFromBigEndian<quint32>(utf8.constData());
}

std::optional<QString> SensorKeyRecord::characters(quint32 code)
{
    QByteArray text(4, '\0');
    qToBigEndian(code, text.data());
    for (const char character : text) {
        if (character < 32 || character > 126)
            return std::nullopt;
    }
    return QString::fromLatin1(text);
}

} // namespace Platform
