#include "Base/Files/AbsolutePath.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace Base {

bool AbsolutePath::isPlain(const QString& path, qsizetype limit)
{
    // A UTF-16 unit takes at least one byte: the length bounds the work first.
    if (path.size() > limit || !path.startsWith(u'/'))
        return false;
    if (std::any_of(path.cbegin(), path.cend(), [](QChar each) { return each.category() == QChar::Other_Control; }))
        return false;
    return QDir::cleanPath(path) == path && QFile::encodeName(path).size() <= limit;
}

} // namespace Base
