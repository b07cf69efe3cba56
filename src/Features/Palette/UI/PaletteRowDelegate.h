#pragma once

#include <QStyledItemDelegate>

namespace UI {
class FileIconCache;
}

namespace Features::Palette {

class PaletteListModel;

// Paints the palette's section headers and rows (only those in view): the
// picture, the title over the subtitle, and the trailing badge (what the
// row needs, its Command-digit, or ↩ on the selected row). Texts are drawn
// as plain text; a subtitle that is advice wraps onto as many lines as it needs.
class PaletteRowDelegate : public QStyledItemDelegate {
public:
    static constexpr int iconSize = 20;
    static constexpr int thumbnailSize = 44;

    PaletteRowDelegate(PaletteListModel& list, UI::FileIconCache& icons, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The trailing badge's text; empty when the row shows none.
    QString badge(const QModelIndex& index) const;
    // A path keeps both ends, its folder and its name; a sentence keeps its start.
    static Qt::TextElideMode subtitleElision(const QString& subtitle);
    // How wide a badge of `badgeWidth` is drawn beside a title of
    // `titleWidth` in `room`: the title wins, and the badge takes what is
    // left, cut, though never less than a word's width.
    static int badgeWidthBeside(int room, int titleWidth, int badgeWidth);
    // The width the row's title and subtitle get in the list.
    int textWidth(const QStyleOptionViewItem& option, const QModelIndex& index) const;

private:
    void paintHeader(QPainter* painter, const QStyleOptionViewItem& option, const QString& title) const;

    PaletteListModel& m_list;
    UI::FileIconCache& m_icons;
};

} // namespace Features::Palette
