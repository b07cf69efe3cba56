#pragma once

#include "Features/Compress/Plan/CompressionOutcome.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace Features::Compress {

// The "Compressed" folder beside an original and how copies reach it: each
// is written under a hidden temporary name and moved to its final name only
// when complete, never over a file that is there already.
class CompressedFolder {
public:
    static constexpr const char* name = "Compressed";

    enum class Preparation { existed, created, failed };

    static QString folderFor(const QString& original);
    // Made without its parents; a file of that name is a failure.
    static Preparation prepare(const QString& folder);
    // Only an empty folder goes; anything inside keeps it.
    static bool removeIfEmpty(const QString& folder);

    // ".tessary-<UUID>.<extension>" inside `folder`.
    static QString temporaryPath(const QString& folder, const QString& extension);
    static bool isTemporaryName(const QString& fileName);
    // Creates `path`, which must not exist, with `bytes`; leaves nothing on failure.
    static bool writeNew(const QString& path, const QByteArray& bytes);
    // The same, with what `write` writes into the open file.
    static bool writeNew(const QString& path, const std::function<bool(int descriptor)>& write);
    // Moves `temporary` to "<base>.<extension>", or "<base> 2.<extension>" and
    // so on when a name is taken; the final path, or none.
    static std::optional<QString> place(const QString& temporary, const QString& folder, const QString& base,
                                        const QString& extension);
    static void remove(const QString& path);
    // `write` makes the copy of `original` under a temporary name in its
    // "Compressed" folder, which is then moved to the original's base name
    // with `extension`; the temporary file never outlives a failure.
    static CompressionOutcome writeCopy(const QString& original, const QString& extension,
                                        const std::function<std::optional<CompressionError>(const QString&)>& write);
};

} // namespace Features::Compress
