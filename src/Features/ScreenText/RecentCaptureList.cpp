#include "Features/ScreenText/RecentCaptureList.h"

#include "Features/RecentFiles/RecentFile.h"

#include <QFileInfo>

namespace Features::ScreenText {

QString RecentCaptureList::subtitle(const RecentCaptures::Capture& capture, const QDateTime& now,
                                    const QSet<QString>& pinnedPaths)
{
    QStringList pieces{RecentFiles::RecentFile::ago(capture.modifiedAt, now)};
    if (pinnedPaths.contains(capture.path))
        pieces.append(QStringLiteral("pinned"));
    if (capture.isKept)
        pieces.append(QStringLiteral("in ") + QFileInfo(QFileInfo(capture.path).path()).fileName());
    else
        pieces.append(QStringLiteral("not kept, gone after a day"));
    return pieces.join(QStringLiteral(", "));
}

} // namespace Features::ScreenText
