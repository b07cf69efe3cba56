#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace UI {

// Type at the sizes the views are drawn in, and plain-text labels in the
// primary or the secondary (dimmed) text colour. Every size is in logical
// pixels, the unit of every other length in a view: a size of 10.5 is ten and
// a half pixels at a scale of 1, whatever the screen's dots per inch. No view
// sizes type in points, which at 96 dots per inch are a third larger.
class TextStyle {
public:
    enum class Tone { primary, secondary };

    // `base` at `pixelSize` (a fraction too) and `weight`.
    static QFont font(const QFont& base, qreal pixelSize, QFont::Weight weight = QFont::Normal);
    // `base` at `factor` times its own size, in whichever unit it was sized.
    static QFont scaled(const QFont& base, qreal factor);

    static QLabel* label(const QString& text, qreal pixelSize, QWidget* parent, Tone tone = Tone::primary,
                         QFont::Weight weight = QFont::Normal);
    // In `colour` rather than a tone, for views that draw in colours of their own.
    static QLabel* label(const QString& text, qreal pixelSize, QWidget* parent, const QColor& colour,
                         QFont::Weight weight = QFont::Normal);
    // As label, wrapping its text over as many lines as it needs.
    static QLabel* wrappingLabel(const QString& text, qreal pixelSize, QWidget* parent, Tone tone = Tone::primary,
                                 QFont::Weight weight = QFont::Normal);
    // A plain-text label in the widget font at `pixelSize`, in the palette's
    // own text colour.
    static QLabel* plainLabel(const QString& text, qreal pixelSize, QWidget* parent);
    // A wrapping 11-pixel note under a setting: secondary, or orange for a
    // warning.
    static QLabel* settingsNote(const QString& text, QWidget* parent, bool warning = false);
    // The font of `widget` at `pixelSize`.
    static void setPixelSize(QWidget* widget, qreal pixelSize, QFont::Weight weight = QFont::Normal);
    static void setTone(QWidget* widget, Tone tone);
    static void setColour(QWidget* widget, const QColor& colour);
    // The colour text of that tone is drawn in on `widget`'s palette.
    static QColor colour(const QWidget* widget, Tone tone);
};

} // namespace UI
