#include "Features/Compress/Engine/JobExpansion.h"

#include "Features/Compress/Engine/CompressedFolder.h"

#include <QDir>
#include <QFileInfo>

namespace Features::Compress {

namespace {

struct ExpansionWalk {
    int limit;
    const std::function<bool(const QString&)>& counts;
    JobExpansion::Expanded expanded;

    void take(const QString& file)
    {
        if (expanded.files.size() < limit)
            expanded.files.append(file);
        else if (counts(file))
            ++expanded.leftOver;
    }

    void walk(const QString& folder)
    {
        const QFileInfoList entries =
            QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Unsorted);
        for (const QFileInfo& entry : entries) {
            if (entry.isDir()) {
                if (!entry.isSymLink() && entry.fileName() != QLatin1String(CompressedFolder::name))
                    walk(entry.filePath());
                continue;
            }
            take(entry.filePath());
        }
    }
};

} // namespace

JobExpansion::Expanded JobExpansion::expand(const QStringList& paths, int limit,
                                            const std::function<bool(const QString&)>& counts)
{
    ExpansionWalk walk{limit, counts, {}};
    for (const QString& path : paths) {
        const QFileInfo item(path);
        if (item.isDir())
            walk.walk(item.absoluteFilePath());
        else
            walk.take(item.absoluteFilePath());
    }
    return walk.expanded;
}

} // namespace Features::Compress
