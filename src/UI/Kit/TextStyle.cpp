#include "UI/Kit/TextStyle.h"

#include <QLabel>

namespace UI {

QLabel* TextStyle::label(const QString& text, int pixelSize, QWidget* parent, Tone tone, QFont::Weight weight)
{
    auto* result = new QLabel(text, parent);
    result->setTextFormat(Qt::PlainText);
    setPixelSize(result, pixelSize, weight);
    setTone(result, tone);
    return result;
}

QLabel* TextStyle::label(const QString& text, int pixelSize, QWidget* parent, const QColor& colour,
                         QFont::Weight weight)
{
    QLabel* result = label(text, pixelSize, parent, Tone::primary, weight);
    setColour(result, colour);
    return result;
}

QLabel* TextStyle::wrappingLabel(const QString& text, int pixelSize, QWidget* parent, Tone tone, QFont::Weight weight)
{
    QLabel* result = label(text, pixelSize, parent, tone, weight);
    result->setWordWrap(true);
    return result;
}

QLabel* TextStyle::plainLabel(const QString& text, qreal points, QWidget* parent)
{
    auto* result = new QLabel(text, parent);
    result->setTextFormat(Qt::PlainText);
    QFont font = result->font();
    font.setPointSizeF(points);
    result->setFont(font);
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

void TextStyle::setPixelSize(QWidget* widget, int pixelSize, QFont::Weight weight)
{
    QFont font = widget->font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    widget->setFont(font);
}

} // namespace UI
