#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>
#include <optional>

namespace Platform {
class SensorChip;
struct SensorKeyRecord;
}

namespace Core {

// A connection to the sensor chip: the information and raw
// value of a key, the list of every key, and the decoding of values into
// numbers. It knows nothing of what a key means. Each exchange blocks the
// calling thread and holds the connection's lock, so one connection may be
// shared by several threads; callers use their own queues.
class SensorChipConnection {
public:
    struct KeyInfo {
        quint32 dataSize = 0;
        QString dataType; // four printable characters, or empty
        bool operator==(const KeyInfo&) const = default;
    };

    struct Value {
        QString key;
        QString dataType;
        QByteArray bytes; // at most 32

        // The value as a number by its data type; nothing for an unknown
        // type or too few bytes.
        std::optional<double> doubleValue() const;
    };

    // A connection to `chip`; null when the machine has no chip
    // or refuses a client (logged).
    static std::unique_ptr<SensorChipConnection> open(Platform::SensorChip& chip);

    std::optional<KeyInfo> info(const QString& key);
    std::optional<Value> value(const QString& key, const KeyInfo& info);
    // Every key the chip lists, in its order, up to the first 4096;
    // keys that fail or are not printable are left out.
    QStringList allKeys();

private:
    explicit SensorChipConnection(Platform::SensorChip& chip);
    std::optional<Platform::SensorKeyRecord> call(const Platform::SensorKeyRecord& request);

    Platform::SensorChip& m_chip;
    std::mutex m_lock;
};

} // namespace Core
