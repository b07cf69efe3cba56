#pragma once

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QListView;
class QPushButton;
class QStackedWidget;

namespace Core {
class ThumbnailCache;
}

namespace UI {
class FilePicker;
}

namespace Features::Wallpaper {

class WallpaperGalleryService;
class WallpaperTileModel;

// The gallery window's content: the folder and its count with "Choose
// Folder…", the grid of pictures (or why there is none), and the shuffle,
// "Shuffle Now" and "Restore Previous" with the last failure or a note.
// Shows the service's state and calls it; holds none of its own.
class WallpaperGalleryView : public QWidget {
    Q_OBJECT

public:
    enum class Content { noFolder, grid, noPictures };

    WallpaperGalleryView(WallpaperGalleryService& service, Core::ThumbnailCache& thumbnails,
                         UI::FilePicker& picker, QWidget* parent = nullptr);

    Content content() const;
    QLabel* folderLabel() const { return m_folderLabel; }
    QLabel* countLabel() const { return m_countLabel; }
    QListView* grid() const { return m_grid; }
    QCheckBox* shuffleSwitch() const { return m_shuffle; }
    QComboBox* intervalPicker() const { return m_interval; }
    QPushButton* shuffleNowButton() const { return m_shuffleNow; }
    QPushButton* restoreButton() const { return m_restore; }
    QLabel* footerNote() const { return m_note; }

    void chooseFolder();
    // Reads the service and the stored interval again.
    void refresh();

    static QString countText(qsizetype count);

private:
    QWidget* makeHeader();
    QWidget* makeFooter();
    void refreshInterval();

    WallpaperGalleryService& m_service;
    UI::FilePicker& m_picker;
    WallpaperTileModel* m_model = nullptr;
    QLabel* m_folderLabel = nullptr;
    QLabel* m_countLabel = nullptr;
    QStackedWidget* m_content = nullptr;
    QListView* m_grid = nullptr;
    QCheckBox* m_shuffle = nullptr;
    QComboBox* m_interval = nullptr;
    QPushButton* m_shuffleNow = nullptr;
    QPushButton* m_restore = nullptr;
    QLabel* m_note = nullptr;
};

} // namespace Features::Wallpaper
