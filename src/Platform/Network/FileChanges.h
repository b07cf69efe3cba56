#pragma once

#include <QStringList>

namespace Platform::Linux {

// Whether any of a few files may have changed: inotify watches on their
// folders, and on the folders of the files links lead to, read without
// waiting when asked. Files are often replaced rather than written, which
// only their folder sees.
class FileChanges {
public:
    explicit FileChanges(QStringList files);
    ~FileChanges();
    FileChanges(const FileChanges&) = delete;
    FileChanges& operator=(const FileChanges&) = delete;

    // True at the first question, after any change since the last one, and
    // always when nothing could be watched or events were lost.
    bool takeChange();

private:
    void watchFolders();

    QStringList m_files;
    int m_inotify = -1;
    bool m_asked = false;
};

} // namespace Platform::Linux
