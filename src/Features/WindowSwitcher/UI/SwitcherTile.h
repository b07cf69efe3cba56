#pragma once

#include "Features/WindowSwitcher/SwitcherItem.h"

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <functional>

namespace Features::WindowSwitcher {

// One entry of the switcher's grid: its picture or its app's icon, its
// title, the accent when selected. Entering it and clicking it are reported.
// Drawn once into `paintings` (kept by the view from one showing to the
// next) and from there after, so a panel shown again paints at once.
class SwitcherTile : public QWidget {
    Q_OBJECT
public:
    using Paintings = QHash<QString, QPixmap>;

    SwitcherTile(const SwitcherItem& item, const QImage& picture, bool previews, Paintings* paintings = nullptr,
                 QWidget* parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    const SwitcherItem& item() const { return m_item; }
    // The main line: the window's title, else the app's name.
    QString mainLine() const;

    std::function<void(const QString&)> onHover;
    std::function<void(const QString&)> onChoose;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void paintTile(QPainter& painter) const;
    void paintPicture(QPainter& painter, const QRectF& area) const;
    // Everything the tile's look depends on.
    QString paintingKey(qreal ratio) const;

    SwitcherItem m_item;
    QImage m_picture;
    QIcon m_icon;
    bool m_previews;
    bool m_selected = false;
    Paintings* m_paintings;
};

} // namespace Features::WindowSwitcher
