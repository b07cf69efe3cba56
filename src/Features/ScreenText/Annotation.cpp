#include "Features/ScreenText/Annotation.h"

#include <cmath>

namespace Features::ScreenText {

namespace {

bool annotationRectIsDrawable(const QRectF& rect)
{
    return std::abs(rect.width()) >= 4 && std::abs(rect.height()) >= 4;
}

} // namespace

bool Annotation::isDrawable() const
{
    if (const auto* arrow = std::get_if<Arrow>(&kind))
        return std::hypot(arrow->to.x() - arrow->from.x(), arrow->to.y() - arrow->from.y()) >= 4;
    if (const auto* pen = std::get_if<Pen>(&kind))
        return pen->points.size() > 1;
    if (const auto* text = std::get_if<Text>(&kind))
        return !text->text.trimmed().isEmpty();
    if (const auto* rectangle = std::get_if<Rectangle>(&kind))
        return annotationRectIsDrawable(rectangle->rect);
    if (const auto* highlight = std::get_if<Highlight>(&kind))
        return annotationRectIsDrawable(highlight->rect);
    if (const auto* pixelate = std::get_if<Pixelate>(&kind))
        return annotationRectIsDrawable(pixelate->rect);
    return annotationRectIsDrawable(std::get<Redact>(kind).rect);
}

QList<Annotation::Tool> Annotation::tools()
{
    return {Tool::arrow, Tool::rectangle, Tool::pen, Tool::highlight, Tool::text, Tool::pixelate, Tool::redact};
}

QList<Annotation::Colour> Annotation::colours()
{
    return {Colour::red, Colour::orange, Colour::yellow, Colour::green, Colour::blue, Colour::black, Colour::white};
}

QString Annotation::rawValue(Tool tool)
{
    switch (tool) {
    case Tool::arrow: return QStringLiteral("arrow");
    case Tool::rectangle: return QStringLiteral("rectangle");
    case Tool::pen: return QStringLiteral("pen");
    case Tool::highlight: return QStringLiteral("highlight");
    case Tool::text: return QStringLiteral("text");
    case Tool::pixelate: return QStringLiteral("pixelate");
    case Tool::redact: return QStringLiteral("redact");
    }
    return {};
}

QString Annotation::rawValue(Colour colour)
{
    switch (colour) {
    case Colour::red: return QStringLiteral("red");
    case Colour::orange: return QStringLiteral("orange");
    case Colour::yellow: return QStringLiteral("yellow");
    case Colour::green: return QStringLiteral("green");
    case Colour::blue: return QStringLiteral("blue");
    case Colour::black: return QStringLiteral("black");
    case Colour::white: return QStringLiteral("white");
    }
    return {};
}

QColor Annotation::colourValue(Colour colour)
{
    switch (colour) {
    case Colour::red: return QColor::fromRgbF(0.93f, 0.2f, 0.2f);
    case Colour::orange: return QColor::fromRgbF(0.98f, 0.55f, 0.1f);
    case Colour::yellow: return QColor::fromRgbF(1.0f, 0.84f, 0.1f);
    case Colour::green: return QColor::fromRgbF(0.2f, 0.75f, 0.35f);
    case Colour::blue: return QColor::fromRgbF(0.15f, 0.5f, 0.95f);
    case Colour::black: return QColor(Qt::black);
    case Colour::white: return QColor(Qt::white);
    }
    return QColor(Qt::black);
}

QString Annotation::actionName(const Kind& kind)
{
    static const char* const names[] = {"Arrow", "Box", "Pen", "Highlight", "Text", "Pixelate", "Redact"};
    return QString::fromLatin1(names[kind.index()]);
}

} // namespace Features::ScreenText
