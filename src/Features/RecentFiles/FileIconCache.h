#pragma once

#include <QHash>
#include <QIcon>

namespace Features::RecentFiles {

struct RecentFile;

// The desktop's icon for each recent file's type, kept by file version and
// emptied whole once it holds 300. GUI thread only.
class FileIconCache {
public:
    static constexpr int limit = 300;

    QIcon icon(const RecentFile& file);
    qsizetype count() const { return m_icons.size(); }

private:
    QHash<QString, QIcon> m_icons;
};

} // namespace Features::RecentFiles
