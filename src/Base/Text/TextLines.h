#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace Base {

// The lines of a person's text as a reader sees them: broken at every
// line-break character (line feed, vertical tab, form feed, carriage return,
// a carriage return with its line feed once, U+0085, U+2028, U+2029) and
// trimmed of horizontal white space (the tab and the space separators, the
// no-break space among them).
class TextLines {
public:
    // The lines that are not empty, as written.
    static QStringList nonEmpty(const QString& text);
    static QString trimmedOfHorizontalSpace(QStringView text);
    // The first line with something in it, trimmed; empty when there is none.
    static QString firstWithText(const QString& text);
};

} // namespace Base
