#pragma once

#include <QList>
#include <QString>

namespace Architecture {

// Where a source sizes type in points rather than in the logical pixels every
// other length of a view is in: a call to setPointSize or setPointSizeF, or
// a style sheet's "pt" font size. Comments are not read.
class TypeSizes {
public:
    struct Place {
        int line = 0;
        QString what;
        bool operator==(const Place&) const = default;
    };

    static QList<Place> pointSizesIn(const QString& source);
};

} // namespace Architecture
