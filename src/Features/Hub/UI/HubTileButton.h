#pragma once

#include "Features/Hub/HubTile.h"

#include <QAbstractButton>

namespace Features::Hub {

// One tile of the hub's grid, 104 × 96: symbol, title, shortcut line and the
// digit that picks it; re-bound to another tile as the results change.
class HubTileButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int tileWidth = 104;
    static constexpr int tileHeight = 96;

    explicit HubTileButton(QWidget* parent = nullptr);

    void bind(const HubTile& tile, const QString& digit, bool selected);
    const HubTile& tile() const { return m_tile; }
    const QString& digit() const { return m_digit; }
    bool isSelectedTile() const { return m_selected; }

    QSize sizeHint() const override { return {tileWidth, tileHeight}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    HubTile m_tile;
    QString m_digit;
    bool m_selected = false;
};

} // namespace Features::Hub
