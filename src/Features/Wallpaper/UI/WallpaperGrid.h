#pragma once

#include <QListView>

namespace Features::Wallpaper {

class WallpaperTileDelegate;

// The gallery's grid of tiles: an icon-mode list kept 12 points from its
// edges, fitting as many columns of 150 to 220 points as its width takes,
// each cell holding its tile and the 12 points to the next.
class WallpaperGrid : public QListView {
public:
    static constexpr int margin = 12;
    static constexpr int smallestColumn = 150;
    static constexpr int widestColumn = 220;

    explicit WallpaperGrid(QWidget* parent = nullptr);

    // The tile width for a viewport this wide.
    static int columnWidth(int viewportWidth);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitColumns();

    WallpaperTileDelegate* m_delegate;
};

} // namespace Features::Wallpaper
