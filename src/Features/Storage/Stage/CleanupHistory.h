#pragma once

#include "Base/Result.h"
#include "Features/Storage/Stage/CleanupRecord.h"
#include "Features/Storage/Stage/TrashedItem.h"

#include <QByteArray>
#include <QList>

#include <functional>
#include <optional>

namespace Features::Storage {

// Past cleanups, and the entries of the last one with their places in the
// Trash so they can go back. Its file is one compact JSON object with
// "records" and "lastCleanup"; dates are seconds since 2001, places file URLs.
struct CleanupHistory {
    static constexpr int recordLimit = 500;

    QList<CleanupRecord> records; // oldest first
    QList<TrashedItem> lastCleanup;

    bool operator==(const CleanupHistory&) const = default;

    // Nothing changes for no items: the last cleanup stays restorable.
    void record(const QList<TrashedItem>& items, std::optional<qint64> bytes, const QDateTime& date);

    // Entries still in the Trash whose place is free.
    using Exists = std::function<bool(const QString& path)>;
    QList<TrashedItem> restorable(const Exists& exists) const;

    QByteArray encode() const;
    static Base::Result<CleanupHistory> decode(const QByteArray& bytes);
};

} // namespace Features::Storage
