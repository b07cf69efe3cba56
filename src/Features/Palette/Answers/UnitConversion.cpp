#include "Features/Palette/Answers/UnitConversion.h"

#include "Features/Palette/Answers/AnswerText.h"

#include <QHash>
#include <QStringView>

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace Features::Palette {

namespace {

enum class ConvertibleKind { length, mass, temperature, volume, speed, area, data, time };

// value in base unit = (amount + offset) × factor; the offset is only for
// the temperature scales that do not start at absolute zero.
struct ConvertibleUnit {
    ConvertibleKind kind;
    double factor;
    double offset;
    QString display;
};

struct ConvertibleUnitTables {
    std::vector<ConvertibleUnit> units;
    QHash<QString, int> byLowerCaseAlias;
    QHash<QString, int> bitsByExactAlias;
};

void addConvertibleUnit(ConvertibleUnitTables& tables, QHash<QString, int>& into, ConvertibleKind kind, double factor, const char* display,
             std::initializer_list<const char*> aliases, double offset = 0)
{
    const int index = int(tables.units.size());
    tables.units.push_back({kind, factor, offset, QString::fromUtf8(display)});
    for (const char* alias : aliases)
        into.insert(QString::fromUtf8(alias), index);
}

ConvertibleUnitTables makeConvertibleUnitTables()
{
    ConvertibleUnitTables t;
    auto& table = t.byLowerCaseAlias;
    using K = ConvertibleKind;
    addConvertibleUnit(t, table, K::length, 0.001, "mm", {"mm", "millimetre", "millimetres", "millimeter", "millimeters"});
    addConvertibleUnit(t, table, K::length, 0.01, "cm", {"cm", "centimetre", "centimetres", "centimeter", "centimeters"});
    addConvertibleUnit(t, table, K::length, 1, "m", {"m", "metre", "metres", "meter", "meters"});
    addConvertibleUnit(t, table, K::length, 1000, "km", {"km", "kilometre", "kilometres", "kilometer", "kilometers"});
    addConvertibleUnit(t, table, K::length, 0.0254, "in", {"in", "inch", "inches", "\""});
    addConvertibleUnit(t, table, K::length, 0.3048, "ft", {"ft", "foot", "feet", "'"});
    addConvertibleUnit(t, table, K::length, 0.9144, "yd", {"yd", "yard", "yards"});
    addConvertibleUnit(t, table, K::length, 1609.344, "mi", {"mi", "mile", "miles"});
    addConvertibleUnit(t, table, K::length, 1852, "nmi", {"nmi", "nautical mile", "nautical miles"});

    addConvertibleUnit(t, table, K::mass, 0.000001, "mg", {"mg", "milligram", "milligrams"});
    addConvertibleUnit(t, table, K::mass, 0.001, "g", {"g", "gram", "grams"});
    addConvertibleUnit(t, table, K::mass, 1, "kg", {"kg", "kilo", "kilos", "kilogram", "kilograms"});
    addConvertibleUnit(t, table, K::mass, 0.45359237, "lb", {"lb", "lbs", "pound", "pounds"});
    addConvertibleUnit(t, table, K::mass, 0.028349523125, "oz", {"oz", "ounce", "ounces"});
    addConvertibleUnit(t, table, K::mass, 6.35029318, "st", {"st", "stone", "stones"});

    addConvertibleUnit(t, table, K::temperature, 1, "°C", {"c", "celsius", "centigrade"}, 273.15);
    addConvertibleUnit(t, table, K::temperature, 5.0 / 9.0, "°F", {"f", "fahrenheit"}, 459.67);
    addConvertibleUnit(t, table, K::temperature, 1, "K", {"k", "kelvin"});

    addConvertibleUnit(t, table, K::volume, 0.001, "ml", {"ml", "millilitre", "millilitres", "milliliter", "milliliters"});
    addConvertibleUnit(t, table, K::volume, 1, "l", {"l", "litre", "litres", "liter", "liters"});
    addConvertibleUnit(t, table, K::volume, 0.2365882365, "cups", {"cup", "cups"});
    addConvertibleUnit(t, table, K::volume, 0.01478676478125, "tbsp", {"tbsp", "tablespoon", "tablespoons"});
    addConvertibleUnit(t, table, K::volume, 0.00492892159375, "tsp", {"tsp", "teaspoon", "teaspoons"});
    addConvertibleUnit(t, table, K::volume, 0.0295735295625, "fl oz", {"fl oz", "floz", "fluid ounce", "fluid ounces"});
    addConvertibleUnit(t, table, K::volume, 0.473176473, "pt", {"pt", "pint", "pints"});
    addConvertibleUnit(t, table, K::volume, 3.785411784, "gal", {"gal", "gallon", "gallons"});

    addConvertibleUnit(t, table, K::speed, 1 / 3.6, "km/h", {"km/h", "kmh", "kph"});
    addConvertibleUnit(t, table, K::speed, 0.44704, "mph", {"mph"});
    addConvertibleUnit(t, table, K::speed, 1, "m/s", {"m/s", "mps"});
    addConvertibleUnit(t, table, K::speed, 1852.0 / 3600.0, "kn", {"kn", "knot", "knots"});

    addConvertibleUnit(t, table, K::area, 1, "m²",
            {"m2", "m²", "sqm", "square metre", "square metres", "square meter", "square meters"});
    addConvertibleUnit(t, table, K::area, 1e6, "km²", {"km2", "km²", "square kilometre", "square kilometres"});
    addConvertibleUnit(t, table, K::area, 0.09290304, "ft²", {"ft2", "ft²", "sqft", "sq ft", "square foot", "square feet"});
    addConvertibleUnit(t, table, K::area, 4046.8564224, "acres", {"acre", "acres"});
    addConvertibleUnit(t, table, K::area, 10000, "ha", {"ha", "hectare", "hectares"});

    // Data, in bits: a byte is 8.
    addConvertibleUnit(t, table, K::data, 8, "B", {"b", "byte", "bytes"});
    addConvertibleUnit(t, table, K::data, 8e3, "KB", {"kb", "kilobyte", "kilobytes"});
    addConvertibleUnit(t, table, K::data, 8e6, "MB", {"mb", "megabyte", "megabytes"});
    addConvertibleUnit(t, table, K::data, 8e9, "GB", {"gb", "gigabyte", "gigabytes"});
    addConvertibleUnit(t, table, K::data, 8e12, "TB", {"tb", "terabyte", "terabytes"});
    addConvertibleUnit(t, table, K::data, 8.0 * 1024, "KiB", {"kib"});
    addConvertibleUnit(t, table, K::data, 8.0 * 1024 * 1024, "MiB", {"mib"});
    addConvertibleUnit(t, table, K::data, 8.0 * 1024 * 1024 * 1024, "GiB", {"gib"});
    addConvertibleUnit(t, table, K::data, 8.0 * 1024 * 1024 * 1024 * 1024, "TiB", {"tib"});

    addConvertibleUnit(t, table, K::time, 1, "s", {"s", "sec", "secs", "second", "seconds"});
    addConvertibleUnit(t, table, K::time, 60, "min", {"min", "mins", "minute", "minutes"});
    addConvertibleUnit(t, table, K::time, 3600, "h", {"h", "hr", "hrs", "hour", "hours"});
    addConvertibleUnit(t, table, K::time, 86400, "days", {"day", "days"});
    addConvertibleUnit(t, table, K::time, 604800, "weeks", {"week", "weeks", "wk"});

    // Bit units are told from bytes by letter case ("Kb" against "KB").
    auto& bits = t.bitsByExactAlias;
    addConvertibleUnit(t, bits, K::data, 1e3, "Kb", {"Kb", "kbit"});
    addConvertibleUnit(t, bits, K::data, 1e6, "Mb", {"Mb", "Mbit", "mbit"});
    addConvertibleUnit(t, bits, K::data, 1e9, "Gb", {"Gb", "Gbit", "gbit"});
    addConvertibleUnit(t, bits, K::data, 1e12, "Tb", {"Tb"});
    addConvertibleUnit(t, bits, K::data, 1, "bits", {"bit", "bits"});
    return t;
}

const ConvertibleUnitTables& convertibleUnitTables()
{
    static const ConvertibleUnitTables tables = makeConvertibleUnitTables();
    return tables;
}

// The separators are ASCII, so lower-casing ASCII letters alone finds them
// and keeps every index the same as in the typed text.
QString separatorSearchText(QStringView text)
{
    QString lowered = text.toString();
    for (QChar& c : lowered) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return lowered;
}

std::optional<int> convertibleUnitNamed(QStringView name)
{
    QString cleaned = name.toString();
    cleaned.remove(QChar(0x00B0));
    const QStringView trimmed = AnswerText::trimmedSpacesAndTabs(cleaned);
    const ConvertibleUnitTables& tables = convertibleUnitTables();
    if (const auto bit = tables.bitsByExactAlias.constFind(trimmed.toString()); bit != tables.bitsByExactAlias.cend())
        return bit.value();
    if (const auto unit = tables.byLowerCaseAlias.constFind(trimmed.toString().toLower());
        unit != tables.byLowerCaseAlias.cend())
        return unit.value();
    return std::nullopt;
}

// "1,000" and "12,345,678.5" pass; "1,00", "1000,000", ",000" and "1.000,5" fail.
bool isGroupedOrPlainAmount(QStringView amount)
{
    if (!amount.contains(QLatin1Char(',')))
        return true;
    const qsizetype point = amount.indexOf(QLatin1Char('.'));
    QString integer = (point < 0 ? amount : amount.left(point)).toString();
    integer.remove(QLatin1Char('-'));
    const QStringList groups = integer.split(QLatin1Char(','));
    if (groups.first().size() < 1 || groups.first().size() > 3)
        return false;
    for (qsizetype i = 1; i < groups.size(); ++i) {
        if (groups[i].size() != 3)
            return false;
    }
    const QStringList pieces = amount.toString().split(QLatin1Char('.'), Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        if (pieces[i].contains(QLatin1Char(',')))
            return false;
    }
    return true;
}

struct ConvertibleAmount {
    double amount;
    QStringView unitName;
};

std::optional<ConvertibleAmount> splitConvertibleAmount(QStringView side)
{
    qsizetype end = side.startsWith(QLatin1Char('-')) ? 1 : 0;
    while (end < side.size()) {
        const QChar c = side[end];
        if (!(c.isNumber() || c == QLatin1Char('.') || c == QLatin1Char(',')))
            break;
        ++end;
    }
    const QStringView amountText = side.left(end);
    const QStringView unitName = AnswerText::trimmedSpacesAndTabs(side.mid(end));
    if (unitName.isEmpty() || !isGroupedOrPlainAmount(amountText))
        return std::nullopt;
    QString digits = amountText.toString();
    digits.remove(QLatin1Char(','));
    const auto amount = AnswerText::decimal(digits.toStdString());
    if (!amount)
        return std::nullopt;
    return ConvertibleAmount{*amount, unitName};
}

std::optional<double> roundedToSixSignificantDigits(double value)
{
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    if (error != std::errc())
        return std::nullopt;
    double rounded = 0;
    const auto [read, readError] = std::from_chars(buffer, end, rounded);
    return readError == std::errc() && read == end ? std::optional(rounded) : std::nullopt;
}

} // namespace

std::optional<UnitConversion::Answer> UnitConversion::evaluate(const QString& text)
{
    const QStringView source = AnswerText::trimmedSpacesAndTabs(text);
    if (AnswerText::isLongerThan(source, maximumLength))
        return std::nullopt;
    const QString lowered = separatorSearchText(source);
    const ConvertibleUnitTables& tables = convertibleUnitTables();
    for (const QLatin1StringView separator : {QLatin1StringView(" to "), QLatin1StringView(" in "),
                                              QLatin1StringView(" as "), QLatin1StringView(" = ")}) {
        const qsizetype at = lowered.lastIndexOf(separator);
        if (at < 0)
            continue;
        const QStringView left = AnswerText::trimmedSpacesAndTabs(source.left(at));
        const QStringView right = AnswerText::trimmedSpacesAndTabs(source.mid(at + separator.size()));
        const auto split = splitConvertibleAmount(left);
        if (!split)
            continue;
        const auto from = convertibleUnitNamed(split->unitName);
        const auto to = convertibleUnitNamed(right);
        if (!from || !to || *from == *to)
            continue;
        const ConvertibleUnit& fromUnit = tables.units[size_t(*from)];
        const ConvertibleUnit& toUnit = tables.units[size_t(*to)];
        if (fromUnit.kind != toUnit.kind)
            continue;
        const double base = (split->amount + fromUnit.offset) * fromUnit.factor;
        const double converted = base / toUnit.factor - toUnit.offset;
        if (!std::isfinite(converted))
            return std::nullopt;
        const double rounded = roundedToSixSignificantDigits(converted).value_or(converted);
        return Answer{Calculator::Result{rounded}, toUnit.display, source.toString()};
    }
    return std::nullopt;
}

} // namespace Features::Palette
