#pragma once

#include <QString>

namespace Base {

// Text as searches compare it: case-folded, with combining marks taken off,
// so "Cafe" finds "café" and "e" finds "É".
class SearchFolding {
public:
    static QString folded(const QString& text);
};

} // namespace Base
