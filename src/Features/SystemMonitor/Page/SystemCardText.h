#pragma once

#include <QString>

#include <utility>

namespace Features::SystemMonitor {

// The number texts every card of the System page shares.
class SystemCardText {
public:
    // 100 × the fraction, halves away from zero.
    static long long percent(double fraction);
    // "42%" (PercentText's form).
    static QString percentText(double fraction);
    // The nearest whole number, halves away from zero.
    static QString wholeNumber(double value);
    // Value and unit of a size or rate text, cut at its last or its first
    // space; without a space it is all value.
    static std::pair<QString, QString> splitAtLastSpace(const QString& text);
    static std::pair<QString, QString> splitAtFirstSpace(const QString& text);

    static QString dash(); // "—"
};

} // namespace Features::SystemMonitor
