#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace Platform {

// Answers the chip's requests from a list of keys the way the
// chip does: key information, a key's value, and the key at an index,
// with "#KEY" (the number of keys, "ui32") leading the listing.
class SensorKeyResponder {
public:
    struct Key {
        QString name;     // four characters
        QString type;     // four characters, such as "flt "
        quint32 size = 0; // bytes of the value
        // The value's bytes as they are now; nothing when it cannot be read.
        std::function<std::optional<QByteArray>()> read;
    };

    // Keys whose name or type is not four bytes are dropped; the rest are
    // listed by name.
    explicit SensorKeyResponder(QList<Key> keys);

    // How many keys are listed, "#KEY" included.
    qsizetype keyCount() const { return m_keys.size(); }
    // The reply record to a request record; nothing when the request is not
    // a record at all.
    std::optional<QByteArray> respond(const QByteArray& request) const;

private:
    const Key* find(quint32 code) const;

    QList<Key> m_keys;
    QList<quint32> m_codes; // the keys' codes, in the same order
};

} // namespace Platform
