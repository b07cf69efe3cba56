#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace Platform {

// The 80-byte parameter record exchanged with the system management
// chip, for requests and replies alike. Multi-byte fields are in the
// machine's own byte order; everything not named here stays zero.
struct SensorKeyRecord {
    static constexpr qsizetype recordSize = 80;
    static constexpr qsizetype maximumValueSize = 32;

    enum Command : quint8 { readValue = 5, keyAtIndex = 8, keyInformation = 9 };
    enum Result : quint8 { success = 0, failure = 1, keyNotFound = 132 };

    quint32 key = 0;      // four-character code
    quint32 dataSize = 0; // read request: the key's size; key-information reply: the key's size
    quint32 dataType = 0; // key-information reply: four-character code
    quint8 result = success;
    quint8 command = 0;
    quint32 index = 0;    // key-at-index request
    QByteArray bytes;     // read reply: the value, at most 32 bytes

    QByteArray encoded() const;
    // Nothing unless the record is exactly 80 bytes.
    static std::optional<SensorKeyRecord> decoded(const QByteArray& record);

    // The code of four characters, the first in the most significant byte;
    // nothing unless the text is exactly four bytes of UTF-8.
    static std::optional<quint32> fourCharCode(const QString& text);
    // The code's four characters; nothing unless each is printable ASCII.
    static std::optional<QString> characters(quint32 code);
};

} // namespace Platform
