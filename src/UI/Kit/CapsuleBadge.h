#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

#include <optional>

namespace UI {

// A short text in a tint on a capsule of the same tint, faint. Given a width,
// the badge takes that width with the capsule at its leading edge, so badges
// line up in a column; without one it hugs its text.
class CapsuleBadge : public QWidget {
public:
    struct Style {
        int pixelSize;
        QFont::Weight weight;
        int horizontalPadding;
        int verticalPadding;
        qreal fillOpacity;
    };

    CapsuleBadge(const QString& text, const QColor& tint, const Style& style, std::optional<int> width = std::nullopt,
                 QWidget* parent = nullptr);

    QString text() const { return m_text; }
    QColor tint() const { return m_tint; }
    // Where the capsule is drawn inside the badge.
    QRect capsuleRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize capsuleSize() const;

    QString m_text;
    QColor m_tint;
    Style m_style;
};

} // namespace UI
