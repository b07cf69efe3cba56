#pragma once

#include <QString>

namespace Base {

// A fraction as a whole percentage, halves away from zero: 0.456 reads "46%",
// 0.125 reads "13%".
class WholePercent {
public:
    static long long of(double fraction);
    static QString text(double fraction);
};

} // namespace Base
