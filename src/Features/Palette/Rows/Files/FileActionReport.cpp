#include "Features/Palette/Rows/Files/FileActionReport.h"

#include <QFileInfo>

namespace Features::Palette {

QString FileActionReport::countPhrase(const QStringList& paths)
{
    if (paths.size() == 1)
        return QFileInfo(paths.first()).fileName();
    return QString::number(paths.size()) + QStringLiteral(" items");
}

FileActionReport FileActionReport::transfer(const FileOperations::FileOperations::Transfer& result, bool moving,
                                            const QString& destination)
{
    const QString verb = moving ? QStringLiteral("Moved") : QStringLiteral("Copied");
    QString log = QStringLiteral("%1 %2 items from the palette, %3 refused")
                      .arg(verb)
                      .arg(result.done.size())
                      .arg(result.refused.size());
    if (result.skipped > 0)
        log += QStringLiteral(", %1 sockets or devices skipped").arg(result.skipped);
    if (!result.refused.isEmpty()) {
        const FileOperations::FileOperations::Refusal& first = result.refused.first();
        return {first.name + QStringLiteral(": ") + first.reason, QStringLiteral("exclamationmark.triangle.fill"), true,
                log};
    }
    return {verb + u' ' + countPhrase(result.done) + QStringLiteral(" to ") + QFileInfo(destination).fileName(),
            moving ? QStringLiteral("folder") : QStringLiteral("doc.on.doc"), false, log};
}

FileActionReport FileActionReport::compressed(const FileOperations::FileOperations::Compressed& result, int items,
                                              qint64 ms)
{
    QString log = QStringLiteral("Compressed %1 items in %2 ms").arg(items).arg(ms);
    if (result.skipped > 0)
        log += QStringLiteral(", %1 sockets or devices skipped").arg(result.skipped);
    return {QStringLiteral("Made ") + QFileInfo(result.archive).fileName(), QStringLiteral("doc.zipper"), false, log};
}

FileActionReport FileActionReport::compressFailed(const QString& reason)
{
    return {QStringLiteral("Could not compress"), QStringLiteral("exclamationmark.triangle.fill"), true,
            QStringLiteral("Compress failed: ") + reason};
}

} // namespace Features::Palette
