#pragma once

#include "Features/WindowSwitcher/SwitcherItem.h"

#include <QIcon>
#include <QImage>
#include <QWidget>

#include <functional>

namespace Features::WindowSwitcher {

// One entry of the switcher's grid: its picture or its app's icon, its
// title, the accent when selected. Entering it and clicking it are reported.
class SwitcherTile : public QWidget {
    Q_OBJECT
public:
    SwitcherTile(const SwitcherItem& item, const QImage& picture, bool previews, QWidget* parent = nullptr);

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
    void paintPicture(QPainter& painter, const QRectF& area) const;

    SwitcherItem m_item;
    QImage m_picture;
    QIcon m_icon;
    bool m_previews;
    bool m_selected = false;
};

} // namespace Features::WindowSwitcher
