#pragma once

#include <QString>

namespace Base {

// Figures with a set number of decimals, as C's "%.Nf" writes them: correctly
// rounded from the binary value, an exact tie to even (7.25 to one decimal is
// "7.2"), a full stop and no grouping, whatever the person's locale.
class FixedDecimals {
public:
    static QString text(double value, int decimals);
};

} // namespace Base
