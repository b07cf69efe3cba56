#pragma once

#include <QStyledItemDelegate>

namespace Features::Uninstaller {

// Draws an app row's split bar from the widths its item carries: a faint
// track, the part inside the app in gray and the part outside in pink.
class AppSplitBarDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int bundleWidthRole = Qt::UserRole + 1;
    static constexpr int outsideWidthRole = Qt::UserRole + 2;
    static constexpr int barWidth = 150;
    static constexpr int barHeight = 6;

    static QColor outsideColour();

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace Features::Uninstaller
