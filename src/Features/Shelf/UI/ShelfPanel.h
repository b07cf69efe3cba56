#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace Platform {
class OwnWindows;
}

namespace Features::Shelf {

class ShelfModel;
class ShelfTileView;

// The shelf's window "Shelf": a header (count, share, pin, Clear), then the
// empty state's hint or the grid of tiles. It takes drops from anywhere but
// its own tiles and outlines itself in the accent colour while one hovers.
// A tool window on top of the others on every workspace, shown without
// taking the focus; the close button only hides it.
class ShelfPanel : public QWidget {
    Q_OBJECT
public:
    ShelfPanel(ShelfModel& model, Platform::OwnWindows& windows, QWidget* parent = nullptr);

    ShelfTileView& tiles() const { return *m_tiles; }
    QToolButton& shareButton() const { return *m_share; }
    QToolButton& pinButton() const { return *m_pin; }
    QPushButton& clearButton() const { return *m_clear; }
    QLabel& countBadge() const { return *m_count; }
    bool showsEmptyState() const;

    static constexpr QSize initialSize{312, 360};
    static constexpr QSize minimumContent{220, 220};

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refresh();

    ShelfModel& m_model;
    Platform::OwnWindows& m_windows;
    QLabel* m_count;
    QToolButton* m_share;
    QToolButton* m_pin;
    QPushButton* m_clear;
    QStackedWidget* m_body;
    ShelfTileView* m_tiles;
};

} // namespace Features::Shelf
