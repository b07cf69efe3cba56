#pragma once

#include <QByteArrayView>

#include <optional>

namespace Platform::Linux {

// The few figures a process sample takes from /proc/<pid>/status, io and statm. Each gives nothing when its field is missing or not a number.
class ProcessRecordFields {
public:
    struct StorageBytes {
        quint64 read = 0;
        quint64 written = 0;
        bool operator==(const StorageBytes&) const = default;
    };

    // The second figure of the "Uid:" line: the effective user.
    static std::optional<quint32> effectiveUser(QByteArrayView status);
    // "read_bytes" and "write_bytes": what reached or came from storage.
    static std::optional<StorageBytes> storageBytes(QByteArrayView io);
    // The second figure of statm: the resident pages, as stat counts them.
    static std::optional<quint64> residentPages(QByteArrayView statm);
    // A whole decimal number without sign; nothing when empty or too large.
    static std::optional<quint64> wholeNumber(QByteArrayView digits);
};

} // namespace Platform::Linux
