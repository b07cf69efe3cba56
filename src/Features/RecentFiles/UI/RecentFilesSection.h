#pragma once

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace Features::RecentFiles {

class FileIconCache;
class RecentFilesService;
class ThumbnailCache;

// The panel's Recent Files section: the newest files, each with its preview
// (or its type's icon until one is ready), name, age and folder; which
// folders could not be read; and how many files the filter hides.
class RecentFilesSection : public QWidget {
    Q_OBJECT

public:
    RecentFilesSection(RecentFilesService& service, ThumbnailCache& thumbnails, FileIconCache& icons,
                       QWidget* parent = nullptr);

    QLabel* noticeLabel() const { return m_notice; }

private:
    void rebuild();

    RecentFilesService& m_service;
    ThumbnailCache& m_thumbnails;
    FileIconCache& m_icons;
    QVBoxLayout* m_rows;
    QLabel* m_notice;
};

} // namespace Features::RecentFiles
