#pragma once

#include "UI/Panel/KeptDrawing.h"

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>
#include <QString>

#include <optional>

namespace UI {

struct PanelColours;

// A tile of the panel's home grid: a symbol on a disc, a title and a one-line
// status, on the module plate. A lit tile fills its disc with its tint (the
// accent without one) and colours its status with the tint when it has one.
// The tile is its own button, pressed by ModuleButtonStyle, with the rounded
// plate as the hit area; it draws its lines itself rather than through
// labels: the home grid shows many tiles, and fewer widgets open faster.
class ModuleTile : public QAbstractButton {
public:
    struct Fields {
        QString title;
        QString symbol;
        QString status;
        bool isActive = false;
        std::optional<QColor> tint;

        bool operator==(const Fields&) const = default;
    };

    struct Look {
        QColor disc;
        QColor symbol;
        QColor status;
    };

    explicit ModuleTile(const Fields& fields, QWidget* parent = nullptr);

    void setFields(const Fields& fields);
    const Fields& fields() const { return m_fields; }
    // Draws the tile pressed, or as it is. The style is a graphics effect,
    // which slows every paint of the tile, so it has it only while pressed.
    void showPressed(bool pressed);
    // A tile left behind by a drag draws nothing in its place; it still
    // holds the place and takes the pointer.
    void setLeftBehind(bool leftBehind);
    bool isLeftBehind() const { return m_leftBehind; }
    // A tile carried by a drag floats over the others; the rest lie straight
    // on the panel's card.
    void setCarried(bool carried);
    Look look() const;

    static Look lookFor(bool isActive, const std::optional<QColor>& tint, const PanelColours& colours);

    static constexpr int discSize = 28;
    static constexpr int padding = 9;
    static constexpr int lineSpacing = 1;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool hitButton(const QPoint& position) const override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showFields();
    void drawOnPlate(QPainter& painter) const;
    QColor backdrop() const;
    QFont titleFont() const;
    QFont statusFont() const;

    Fields m_fields;
    KeptDrawing m_drawing;
    bool m_leftBehind = false;
    bool m_carried = false;
    QPixmap m_disc;
    int m_titleHeight = 0;
    int m_statusHeight = 0;
};

} // namespace UI
