#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QUuid>

#include <variant>

namespace Features::ScreenText {

// One mark on a capture. Geometry is in the image's pixels, origin top-left,
// y down.
struct Annotation {
    struct Arrow {
        QPointF from;
        QPointF to;
        bool operator==(const Arrow&) const = default;
    };
    struct Rectangle {
        QRectF rect;
        bool operator==(const Rectangle&) const = default;
    };
    struct Pen {
        QList<QPointF> points;
        bool operator==(const Pen&) const = default;
    };
    struct Highlight {
        QRectF rect;
        bool operator==(const Highlight&) const = default;
    };
    struct Text {
        QPointF at; // top-left of the text
        QString text;
        bool operator==(const Text&) const = default;
    };
    struct Pixelate {
        QRectF rect;
        bool operator==(const Pixelate&) const = default;
    };
    struct Redact {
        QRectF rect;
        bool operator==(const Redact&) const = default;
    };
    using Kind = std::variant<Arrow, Rectangle, Pen, Highlight, Text, Pixelate, Redact>;

    // The toolbar's order; raw values are the names.
    enum class Tool { arrow, rectangle, pen, highlight, text, pixelate, redact };
    enum class Colour { red, orange, yellow, green, blue, black, white };

    QUuid id;
    Kind kind;
    Colour colour = Colour::red;
    qreal lineWidth = 3;

    bool operator==(const Annotation&) const = default;

    // Worth keeping: arrows of 4 pixels or more, pens of two points or more,
    // text that is not blank, rectangles at least 4 × 4.
    bool isDrawable() const;

    static QList<Tool> tools();
    static QList<Colour> colours();
    static QString rawValue(Tool tool);
    static QString rawValue(Colour colour);
    static QColor colourValue(Colour colour);
    // The undo step's name for a mark of this kind ("Box" for a rectangle).
    static QString actionName(const Kind& kind);
};

} // namespace Features::ScreenText
