#pragma once

#include "Features/Storage/Duplicates/DuplicateScanResult.h"

#include <QString>

#include <functional>

class QThreadPool;

namespace Platform {
class CloneProbe;
}

namespace Features::Storage {

// Finds files of byte-identical contents under a folder, reading as little
// as it can: files of one size only, hard links once, a quick hash of the
// first 64 KiB, and only where those still collide their last 64 KiB and then
// whole files, read side by side and compared, with SHA-256 over the bytes of
// one file per set of copies as they are compared.
// Clones that share their blocks free nothing and are folded together.
class DuplicateScanner {
public:
    // Asked from several threads at once.
    using CancellationCheck = std::function<bool()>;
    using Progress = std::function<void(const QString&)>;

    static constexpr qint64 minimumBytes = 1024 * 1024;
    static constexpr qint64 quickHashBytes = 64 * 1024;

    struct Environment {
        QThreadPool* pool = nullptr; // the hashing fans out over it when given
        const Platform::CloneProbe* clones = nullptr; // no clone is known without one
        // Files read from the disk at once: one for a spinning disk; as many
        // as compare side by side (a few) when 0. Data already in memory is
        // read without waiting for a turn.
        int readers = 0;
    };

    // Runs on the calling thread and calls `progress` there. A cancelled scan
    // gives the empty result.
    static DuplicateScanResult scanReport(const QString& root, qint64 minimum, const CancellationCheck& isCancelled,
                                          const Progress& progress, const Environment& environment);

    // Both files read to the end with equal bytes, and not one file twice.
    static bool isIdentical(const QString& first, const QString& second);

    // The walk leaves out these folders wherever they are.
    static const QSet<QString>& excludedDirectoryNames();
};

} // namespace Features::Storage
