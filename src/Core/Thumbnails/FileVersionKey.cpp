#include "Core/Thumbnails/FileVersionKey.h"

#include <QLocale>

namespace Core {

QString FileVersionKey::of(const QString& path, const QDateTime& modifiedAt)
{
    const double seconds = double(modifiedAt.toMSecsSinceEpoch()) / 1000.0;
    QString text = QString::number(seconds, 'f', QLocale::FloatingPointShortest);
    if (!text.contains(u'.'))
        text += QStringLiteral(".0");
    return path + u'|' + text;
}

} // namespace Core
