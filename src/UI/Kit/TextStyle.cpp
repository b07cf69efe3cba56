#include "UI/Kit/TextStyle.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include <cmath>

namespace UI {

namespace {

// The dots per inch a point size is turned into pixels at, as Qt does for
// a font not drawn on a device of its own.
qreal fontDotsPerInch()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96;
}

} // namespace

QFont TextStyle::font(const QFont& base, qreal pixelSize, QFont::Weight weight)
{
    QFont font = base;
    // A whole size is set exactly; Qt takes a fraction of a pixel only as points.
    if (pixelSize == std::round(pixelSize))
        font.setPixelSize(int(pixelSize));
    else
        font.setPointSizeF(pixelSize * 72 / fontDotsPerInch());
    font.setWeight(weight);
    return font;
}

QFont TextStyle::scaled(const QFont& base, qreal factor)
{
    if (base.pixelSize() > 0)
        return font(base, base.pixelSize() * factor, base.weight());
    QFont result = base;
    result.setPointSizeF(base.pointSizeF() * factor);
    return result;
}

QLabel* TextStyle::label(const QString& text, qreal pixelSize, QWidget* parent, Tone tone, QFont::Weight weight)
{
    auto* result = new QLabel(text, parent);
    result->setTextFormat(Qt::PlainText);
    setPixelSize(result, pixelSize, weight);
    setTone(result, tone);
    return result;
}

QLabel* TextStyle::label(const QString& text, qreal pixelSize, QWidget* parent, const QColor& colour,
                         QFont::Weight weight)
{
    QLabel* result = label(text, pixelSize, parent, Tone::primary, weight);
    setColour(result, colour);
    return result;
}

QLabel* TextStyle::wrappingLabel(const QString& text, qreal pixelSize, QWidget* parent, Tone tone, QFont::Weight weight)
{
    QLabel* result = label(text, pixelSize, parent, tone, weight);
    result->setWordWrap(true);
    return result;
}

QLabel* TextStyle::plainLabel(const QString& text, qreal pixelSize, QWidget* parent)
{
    auto* result = new QLabel(text, parent);
    result->setTextFormat(Qt::PlainText);
    result->setFont(font(result->font(), pixelSize, result->font().weight()));
    return result;
}

QLabel* TextStyle::settingsNote(const QString& text, QWidget* parent, bool warning)
{
    QLabel* note = wrappingLabel(text, 11, parent, warning ? Tone::primary : Tone::secondary);
    if (warning)
        note->setStyleSheet(QStringLiteral("color: #e67e22;"));
    return note;
}

void TextStyle::setTone(QWidget* widget, Tone tone)
{
    if (tone == Tone::primary)
        return;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, palette.color(QPalette::PlaceholderText));
    widget->setPalette(palette);
}

void TextStyle::setColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

QColor TextStyle::colour(const QWidget* widget, Tone tone)
{
    return widget->palette().color(tone == Tone::primary ? QPalette::WindowText : QPalette::PlaceholderText);
}

void TextStyle::setPixelSize(QWidget* widget, qreal pixelSize, QFont::Weight weight)
{
    widget->setFont(font(widget->font(), pixelSize, weight));
}

} // namespace UI
