#pragma once

#include "Features/Storage/Space/FolderItem.h"

#include <QList>
#include <QWidget>

#include <optional>

namespace Features::Storage {

// The Space page's map: the folder's children as tiles sized by the space
// they take and coloured by kind. A click selects a child, a double click
// opens it; the tile under the pointer lights up. Keeps only that tile.
class SpaceTreemap : public QWidget {
    Q_OBJECT
public:
    explicit SpaceTreemap(QWidget* parent = nullptr);

    void setEntries(const QList<FolderItem>& entries);
    void setSelection(const std::optional<QString>& selection);
    const QList<FolderItem>& entries() const { return m_entries; }
    const std::optional<QString>& selection() const { return m_selection; }
    const std::optional<QString>& hovered() const { return m_hovered; }

signals:
    void selectionRequested(const QString& path);
    void openRequested(const Features::Storage::FolderItem& child);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void setHovered(const std::optional<QString>& hovered);

    QList<FolderItem> m_entries;
    std::optional<QString> m_selection;
    std::optional<QString> m_hovered;
};

} // namespace Features::Storage
