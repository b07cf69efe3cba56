#pragma once

#include "Features/WindowSwitcher/DockPreview.h"
#include "Features/WindowSwitcher/UI/DockPreviewEntry.h"

#include <QHash>
#include <QImage>
#include <QWidget>

namespace Features::WindowSwitcher {

// What the task-bar preview panel holds: the app's icon and name, then one
// entry per window, as picture cards (side by side along a bottom or top
// task bar, stacked beside a left or right one) or as 260-point rows. It
// grows with the list; nothing scrolls.
class DockPreviewView : public QWidget {
    Q_OBJECT
public:
    static constexpr int rowsWidth = 260;

    DockPreviewView(const DockPreview& preview, const QHash<QString, QImage>& thumbnails, bool showsThumbnails,
                    DockPreviewEntry::Action onRaise, DockPreviewEntry::Action onClose, QWidget* parent = nullptr);

    QList<DockPreviewEntry*> entries() const { return m_entries; }

private:
    QList<DockPreviewEntry*> m_entries;
};

} // namespace Features::WindowSwitcher
