#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace UI {

// Plain-text labels at the sizes the views are drawn in, in the primary or
// the secondary (dimmed) text colour.
class TextStyle {
public:
    enum class Tone { primary, secondary };

    static QLabel* label(const QString& text, int pixelSize, QWidget* parent, Tone tone = Tone::primary,
                         QFont::Weight weight = QFont::Normal);
    // In `colour` rather than a tone, for views that draw in colours of their own.
    static QLabel* label(const QString& text, int pixelSize, QWidget* parent, const QColor& colour,
                         QFont::Weight weight = QFont::Normal);
    // As label, wrapping its text over as many lines as it needs.
    static QLabel* wrappingLabel(const QString& text, int pixelSize, QWidget* parent, Tone tone = Tone::primary,
                                 QFont::Weight weight = QFont::Normal);
    // A plain-text label in the widget font at `points`, for views sized in
    // points rather than pixels.
    static QLabel* plainLabel(const QString& text, qreal points, QWidget* parent);
    // A wrapping 11-pixel note under a setting: secondary, or orange for a
    // warning.
    static QLabel* settingsNote(const QString& text, QWidget* parent, bool warning = false);
    // The font of `widget` at `pixelSize`.
    static void setPixelSize(QWidget* widget, int pixelSize, QFont::Weight weight = QFont::Normal);
    static void setTone(QWidget* widget, Tone tone);
    static void setColour(QWidget* widget, const QColor& colour);
    // The colour text of that tone is drawn in on `widget`'s palette.
    static QColor colour(const QWidget* widget, Tone tone);
};

} // namespace UI
