#include "Platform/Hardware/SMCKeyResponder.h"

#include "Platform/Hardware/SMCKeyData.h"

#include <QtEndian>

#include <algorithm>

namespace Platform {

SMCKeyResponder::SMCKeyResponder(QList<Key> keys)
{
    keys.removeIf([](const Key& key) { return !SMCKeyData::fourCharCode(key.name) || !SMCKeyData::fourCharCode(key.type); });
    const auto count = quint32(keys.size() + 1);
    keys.append({QStringLiteral("#KEY"), QStringLiteral("ui32"), 4, [count] {
                     QByteArray bytes(4, '\0');
                     qToBigEndian(count, bytes.data());
                     return std::optional<QByteArray>(bytes);
                 }});
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.name < b.name; });
    m_keys = std::move(keys);
    for (const Key& key : m_keys)
        m_codes.append(*SMCKeyData::fourCharCode(key.name));
}

const SMCKeyResponder::Key* SMCKeyResponder::find(quint32 code) const
{
    const qsizetype at = m_codes.indexOf(code);
    return at < 0 ? nullptr : &m_keys[at];
}

std::optional<QByteArray> SMCKeyResponder::respond(const QByteArray& request) const
{
    const std::optional<SMCKeyData> asked = SMCKeyData::decoded(request);
    if (!asked)
        return std::nullopt;
    SMCKeyData reply;
    reply.key = asked->key;
    reply.command = asked->command;
    reply.result = SMCKeyData::keyNotFound;
    const Key* key = find(asked->key);
    switch (asked->command) {
    case SMCKeyData::keyAtIndex:
        if (asked->index < quint64(m_keys.size())) {
            reply.key = m_codes[asked->index];
            reply.result = SMCKeyData::success;
        }
        break;
    case SMCKeyData::keyInformation:
        if (key) {
            reply.dataSize = key->size;
            reply.dataType = *SMCKeyData::fourCharCode(key->type);
            reply.result = SMCKeyData::success;
        }
        break;
    case SMCKeyData::readValue:
        if (key) {
            const std::optional<QByteArray> value = key->read();
            reply.result = value ? SMCKeyData::success : SMCKeyData::failure;
            reply.bytes = value.value_or(QByteArray());
        }
        break;
    default:
        reply.result = SMCKeyData::failure;
    }
    return reply.encoded();
}

} // namespace Platform
