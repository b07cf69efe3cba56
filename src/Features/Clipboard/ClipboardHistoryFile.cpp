#include "Features/Clipboard/ClipboardHistoryFile.h"

#include "Features/Clipboard/ClipboardEntry.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace Features::Clipboard {

QByteArray ClipboardHistoryFile::encode(const QList<ClipboardEntry>& entries)
{
    QJsonArray array;
    for (const ClipboardEntry& entry : entries)
        array.append(entry.toJson());
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

Base::Result<QList<ClipboardEntry>> ClipboardHistoryFile::decode(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return Base::failure(QStringLiteral("The file is not JSON: %1 at byte %2.").arg(error.errorString()).arg(error.offset));
    if (!document.isArray())
        return Base::failure(QStringLiteral("The file does not hold a list."));
    const QJsonArray array = document.array();
    QList<ClipboardEntry> entries;
    entries.reserve(array.size());
    for (qsizetype index = 0; index < array.size(); ++index) {
        std::optional<ClipboardEntry> entry = ClipboardEntry::fromJson(array.at(index));
        if (!entry)
            return Base::failure(QStringLiteral("Entry %1 cannot be read.").arg(index + 1));
        entries.append(std::move(*entry));
    }
    return entries;
}

} // namespace Features::Clipboard
