#pragma once

#include "Base/Result.h"

#include <QByteArray>
#include <QList>

namespace Features::Clipboard {

struct ClipboardEntry;

// The history file's form: one compact JSON array of entry objects. One
// entry that cannot be decoded makes the whole file undecodable.
class ClipboardHistoryFile {
public:
    static QByteArray encode(const QList<ClipboardEntry>& entries);
    static Base::Result<QList<ClipboardEntry>> decode(const QByteArray& bytes);
};

} // namespace Features::Clipboard
