#pragma once

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QToolButton;
class QVBoxLayout;

namespace UI {
class DraggableRow;
}

namespace Features::RecentFiles {

class DownloadsMonitor;

// The downloads a browser is still writing into the watched folders, and
// those finished in the last 30 seconds: a click shows the file in the file
// manager, a finished one can be dragged out. Its menu adds one more folder
// to watch, or goes back to Downloads alone. Polls nothing itself.
class DownloadsInProgressCard : public QWidget {
public:
    struct Ways {
        std::function<void(const QString& path)> reveal = {};
        // Asks the person for a folder; empty when cancelled.
        std::function<QString()> chooseFolder = {};
        std::function<std::optional<QString>()> extraFolder = {};
        // None goes back to Downloads alone.
        std::function<void(const std::optional<QString>& folder)> setExtraFolder = {};
    };

    DownloadsInProgressCard(DownloadsMonitor& monitor, Ways ways, QWidget* parent = nullptr);

    QList<UI::DraggableRow*> rows() const { return m_rows; }
    // The folder menu's items, as it shows them now.
    QStringList folderMenuItems() const;
    void chooseFolder();
    void watchDownloadsOnly();

private:
    void showItems();
    void fillFolderMenu();

    DownloadsMonitor& m_monitor;
    Ways m_ways;
    QToolButton* m_folders;
    QVBoxLayout* m_list;
    QList<UI::DraggableRow*> m_rows;
};

} // namespace Features::RecentFiles
