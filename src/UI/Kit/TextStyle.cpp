#include "UI/Kit/TextStyle.h"

#include <QLabel>

namespace UI {

QLabel* TextStyle::label(const QString& text, int pixelSize, QWidget* parent, Tone tone, QFont::Weight weight)
{
    auto* result = new QLabel(text, parent);
    result->setTextFormat(Qt::PlainText);
    setPixelSize(result, pixelSize, weight);
    if (tone == Tone::secondary) {
        QPalette palette = result->palette();
        palette.setColor(QPalette::WindowText, palette.color(QPalette::PlaceholderText));
        result->setPalette(palette);
    }
    return result;
}

void TextStyle::setPixelSize(QWidget* widget, int pixelSize, QFont::Weight weight)
{
    QFont font = widget->font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    widget->setFont(font);
}

} // namespace UI
