#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

// The system symbol names the features use, drawn with icons of the desktop's
// icon theme.
class Symbols {
public:
    static QIcon icon(const QString& name);
    // The icon's shape filled with one colour.
    static QPixmap tinted(const QString& name, const QColor& colour, int size);
    // The theme icon name behind a symbol, or an empty string when unknown.
    static QString themeName(const QString& name);
};
