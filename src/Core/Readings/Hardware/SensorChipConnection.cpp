#include "Core/Readings/Hardware/SensorChipConnection.h"

#include "Base/Log/Log.h"
#include "Platform/Hardware/SensorChip.h"
#include "Platform/Hardware/SensorKeyRecord.h"

#include <QtEndian>

#include <algorithm>

namespace Core {

using Platform::SensorKeyRecord;

namespace {

constexpr quint32 maximumKeyCount = 4096;

// All the bytes as one unsigned big-endian number.
double unsignedBigEndian(const QByteArray& bytes)
{
    double value = 0;
    for (const char byte : bytes)
        value = value * 256 + quint8(byte);
    return value;
}

std::optional<double> littleEndianFloat(const QByteArray& bytes)
{
    if (bytes.size() < 4)
        return std::nullopt;
    return double(qFromLittleEndian<float>(bytes.constData()));
}

std::optional<qint16> signed16(const QByteArray& bytes)
{
    if (bytes.size() < 2)
        return std::nullopt;
    return qFromBigEndian<qint16>(bytes.constData());
}

std::optional<quint16> unsigned16(const QByteArray& bytes)
{
    if (bytes.size() < 2)
        return std::nullopt;
    return qFromBigEndian<quint16>(bytes.constData());
}

template <typename T> std::optional<double> scaled(std::optional<T> raw, double divisor)
{
    if (!raw)
        return std::nullopt;
    return double(*raw) / divisor;
}

} // namespace

std::optional<double> SensorChipConnection::Value::doubleValue() const
{
    if (dataType == u"flt ")
        return littleEndianFloat(bytes);
    if (dataType == u"ui8 " || dataType == u"ui16" || dataType == u"ui32" || dataType == u"ui64")
        return unsignedBigEndian(bytes);
    if (dataType == u"si8 ")
        return bytes.isEmpty() ? std::nullopt : std::optional<double>(qint8(bytes[0]));
    if (dataType == u"si16")
        return scaled(signed16(bytes), 1);
    if (dataType == u"sp78")
        return scaled(signed16(bytes), 256);
    if (dataType == u"fpe2")
        return scaled(unsigned16(bytes), 4);
    if (dataType == u"fp88")
        return scaled(unsigned16(bytes), 256);
    return std::nullopt;
}

SensorChipConnection::SensorChipConnection(Platform::SensorChip& chip)
    : m_chip(chip)
{
}

std::unique_ptr<SensorChipConnection> SensorChipConnection::open(Platform::SensorChip& chip)
{
    if (!chip.isPresent()) {
        Base::Log::sensors().notice("No hardware sensors (hwmon) on this computer");
        return nullptr;
    }
    if (const int refusal = chip.open(); refusal != 0) {
        Base::Log::sensors().error("The hardware sensors could not be opened: {}", Base::pub(refusal));
        return nullptr;
    }
    return std::unique_ptr<SensorChipConnection>(new SensorChipConnection(chip));
}

std::optional<SensorKeyRecord> SensorChipConnection::call(const SensorKeyRecord& request)
{
    std::optional<QByteArray> reply;
    {
        std::lock_guard lock(m_lock);
        reply = m_chip.call(request.encoded());
    }
    std::optional<SensorKeyRecord> decoded = reply ? SensorKeyRecord::decoded(*reply) : std::nullopt;
    if (!decoded || decoded->result != SensorKeyRecord::success)
        return std::nullopt;
    return decoded;
}

std::optional<SensorChipConnection::KeyInfo> SensorChipConnection::info(const QString& key)
{
    const std::optional<quint32> code = SensorKeyRecord::fourCharCode(key);
    if (!code)
        return std::nullopt;
    SensorKeyRecord request;
    request.key = *code;
    request.command = SensorKeyRecord::keyInformation;
    const std::optional<SensorKeyRecord> reply = call(request);
    if (!reply || reply->dataSize == 0)
        return std::nullopt;
    return KeyInfo{reply->dataSize, SensorKeyRecord::characters(reply->dataType).value_or(QString())};
}

std::optional<SensorChipConnection::Value> SensorChipConnection::value(const QString& key, const KeyInfo& info)
{
    const std::optional<quint32> code = SensorKeyRecord::fourCharCode(key);
    if (!code)
        return std::nullopt;
    SensorKeyRecord request;
    request.key = *code;
    request.dataSize = info.dataSize;
    request.command = SensorKeyRecord::readValue;
    const std::optional<SensorKeyRecord> reply = call(request);
    if (!reply)
        return std::nullopt;
    const qsizetype size = qsizetype(std::min<quint32>(info.dataSize, SensorKeyRecord::maximumValueSize));
    return Value{key, info.dataType, reply->bytes.left(size)};
}

QStringList SensorChipConnection::allKeys()
{
    const QString countKey = QStringLiteral("#KEY");
    const std::optional<KeyInfo> countInfo = info(countKey);
    const std::optional<Value> countValue = countInfo ? value(countKey, *countInfo) : std::nullopt;
    const std::optional<double> count = countValue ? countValue->doubleValue() : std::nullopt;
    if (!count || !(*count > 0))
        return {};
    // The count comes from the chip: a real one lists a few thousand
    // keys at most, so a larger count is a broken or hostile chip and
    // the listing stops there rather than asking it hundreds of millions of times.
    const auto total = quint32(std::min(*count, double(maximumKeyCount)));
    QStringList keys;
    for (quint32 index = 0; index < total; ++index) {
        SensorKeyRecord request;
        request.command = SensorKeyRecord::keyAtIndex;
        request.index = index;
        const std::optional<SensorKeyRecord> reply = call(request);
        if (const std::optional<QString> key = reply ? SensorKeyRecord::characters(reply->key) : std::nullopt)
            keys.append(*key);
    }
    return keys;
}

} // namespace Core
