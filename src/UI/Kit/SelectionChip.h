#pragma once

#include "Shell/Palette/PaletteTarget.h"

#include <QIcon>
#include <QWidget>

#include <functional>

class QLabel;

namespace UI {

class ElidedLabel;

// The compact chip in which the palette shows what its actions will work on:
// the target's file icon or symbol, its title and below it its detail, each
// cut to one line; never wider than 260 points.
class SelectionChip : public QWidget {
    Q_OBJECT
public:
    // The icon that stands for a file.
    using IconProvider = std::function<QIcon(const QString& path)>;
    static constexpr int maximumWidth = 260;
    static constexpr int fileIconSize = 16;

    // The desktop's icon for the file's type.
    static IconProvider desktopFileIcons();

    explicit SelectionChip(const Shell::PaletteTarget& target, IconProvider icons = desktopFileIcons(),
                           QWidget* parent = nullptr);

    const Shell::PaletteTarget& target() const { return m_target; }
    QLabel* icon() const { return m_icon; }
    ElidedLabel* title() const { return m_title; }
    ElidedLabel* detail() const { return m_detail; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Shell::PaletteTarget m_target;
    QLabel* m_icon;
    ElidedLabel* m_title;
    ElidedLabel* m_detail;
};

} // namespace UI
