#include "Features/Clipboard/ClipboardHistoryFile.h"

#include "Core/Settings/JsonRecords.h"
#include "Features/Clipboard/ClipboardEntry.h"

namespace Features::Clipboard {

QByteArray ClipboardHistoryFile::encode(const QList<ClipboardEntry>& entries)
{
    return Core::JsonRecords::encodeList(entries);
}

Base::Result<QList<ClipboardEntry>> ClipboardHistoryFile::decode(const QByteArray& bytes)
{
    return Core::JsonRecords::decodeList<ClipboardEntry>(bytes);
}

} // namespace Features::Clipboard
