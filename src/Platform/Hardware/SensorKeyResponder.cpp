#include "Platform/Hardware/SensorKeyResponder.h"

#include "Platform/Hardware/SensorKeyRecord.h"

#include <QtEndian>

#include <algorithm>

namespace Platform {

SensorKeyResponder::SensorKeyResponder(QList<Key> keys)
{
    keys.removeIf([](const Key& key) { return !SensorKeyRecord::fourCharCode(key.name) || !SensorKeyRecord::fourCharCode(key.type); });
    const auto count = quint32(keys.size() + 1);
    keys.append({QStringLiteral("#KEY"), QStringLiteral("ui32"), 4, [count] {
                     QByteArray bytes(4, '\0');
                     qToBigEndian(count, bytes.data());
                     return std::optional<QByteArray>(bytes);
                 }});
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.name < b.name; });
    m_keys = std::move(keys);
    for (const Key& key : m_keys)
        m_codes.append(*SensorKeyRecord::fourCharCode(key.name));
}

const SensorKeyResponder::Key* SensorKeyResponder::find(quint32 code) const
{
    const qsizetype at = m_codes.indexOf(code);
    return at < 0 ? nullptr : &m_keys[at];
}

std::optional<QByteArray> SensorKeyResponder::respond(const QByteArray& request) const
{
    const std::optional<SensorKeyRecord> asked = SensorKeyRecord::decoded(request);
    if (!asked)
        return std::nullopt;
    SensorKeyRecord reply;
    reply.key = asked->key;
    reply.command = asked->command;
    reply.result = SensorKeyRecord::keyNotFound;
    const Key* key = find(asked->key);
    switch (asked->command) {
    case SensorKeyRecord::keyAtIndex:
        if (asked->index < quint64(m_keys.size())) {
            reply.key = m_codes[asked->index];
            reply.result = SensorKeyRecord::success;
        }
        break;
    case SensorKeyRecord::keyInformation:
        if (key) {
            reply.dataSize = key->size;
            reply.dataType = *SensorKeyRecord::fourCharCode(key->type);
            reply.result = SensorKeyRecord::success;
        }
        break;
    case SensorKeyRecord::readValue:
        if (key) {
            const std::optional<QByteArray> value = key->read();
            reply.result = value ? SensorKeyRecord::success : SensorKeyRecord::failure;
            reply.bytes = value.value_or(QByteArray());
        }
        break;
    default:
        reply.result = SensorKeyRecord::failure;
    }
    return reply.encoded();
}

} // namespace Platform
