#include "Features/Compress/Page/FitUnderChoice.h"

#include <charconv>
#include <cmath>

namespace Features::Compress {

FitUnderChoice::Choice FitUnderChoice::read(std::optional<qint64> target) const
{
    if (m_custom)
        return {Kind::custom, 0};
    if (!target)
        return {Kind::off, 0};
    if (m_presets.contains(*target))
        return {Kind::size, *target};
    return {Kind::custom, 0};
}

std::optional<qint64> FitUnderChoice::write(const Choice& choice, std::optional<qint64> target)
{
    switch (choice.kind) {
    case Kind::off: m_custom = false; return std::nullopt;
    case Kind::size: m_custom = false; return choice.size;
    case Kind::custom: break;
    }
    m_custom = true;
    const qint64 start = target.value_or(m_presets.value(1));
    m_text = figure(start, m_unit);
    return start;
}

std::optional<qint64> FitUnderChoice::typed(const QString& text) const
{
    return parse(text, m_unit);
}

void FitUnderChoice::appear(std::optional<qint64> target)
{
    if (target && !m_presets.contains(*target)) {
        m_custom = true;
        m_text = figure(*target, m_unit);
    }
}

QString FitUnderChoice::figure(qint64 bytes, qint64 unit)
{
    const double value = static_cast<double>(bytes) / static_cast<double>(unit);
    char text[64] = {};
    std::to_chars_result written{};
    if (value == std::trunc(value) && std::abs(value) < 1e18)
        written = std::to_chars(text, text + sizeof text - 1, static_cast<long long>(value));
    else
        written = std::to_chars(text, text + sizeof text - 1, value);
    return QString::fromLatin1(text, written.ptr - text);
}

std::optional<qint64> FitUnderChoice::parse(const QString& text, qint64 unit)
{
    const QByteArray bytes = text.toLatin1();
    if (bytes.isEmpty() || text.size() != bytes.size())
        return std::nullopt;
    double value = 0;
    const char* end = bytes.constData() + bytes.size();
    const auto [rest, error] = std::from_chars(bytes.constData(), end, value);
    if (error != std::errc() || rest != end || !std::isfinite(value) || value <= 0)
        return std::nullopt;
    const double product = std::trunc(value * static_cast<double>(unit));
    // 2^63 is the first double past the range; every smaller one fits.
    if (!std::isfinite(product) || product >= 9223372036854775808.0)
        return std::nullopt;
    return static_cast<qint64>(product);
}

} // namespace Features::Compress
