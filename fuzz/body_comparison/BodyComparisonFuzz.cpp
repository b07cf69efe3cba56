#include "FuzzTarget.h"

#include "Features/NetworkInspector/Traffic/ExchangeComparison.h"

#include <cstdlib>

using Features::NetworkInspector::CapturedBody;
using Features::NetworkInspector::ExchangeComparison;

namespace {

// Lines compare as canonically equivalent texts, so a kept line may be
// spelt as on the other side: both are compared in one normal form.
QStringList bodyComparisonNormal(QStringList lines)
{
    for (QString& line : lines)
        line = line.normalized(QString::NormalizationForm_C);
    return lines;
}

// The lines a script keeps from one side: the same ones and its own changes.
QStringList bodyComparisonSide(const QList<ExchangeComparison::Line>& script, ExchangeComparison::Line::Change own)
{
    QStringList kept;
    for (const ExchangeComparison::Line& line : script) {
        if (line.change == ExchangeComparison::Line::Change::same || line.change == own)
            kept << line.text;
    }
    return bodyComparisonNormal(kept);
}

} // namespace

// Two captured bodies, the input cut at its first NUL (JSON when the first
// byte is odd). The script must give each side back whole (up to canonical
// equivalence), and splitting
// into spans must compare as the plain list of lines does.
TESSARY_FUZZ_TARGET(BodyComparison)
{
    const QByteArray bytes = fuzzBytes(data, size);
    const qsizetype cut = bytes.indexOf('\0');
    const QByteArray first = cut < 0 ? bytes : bytes.left(cut);
    const QByteArray second = cut < 0 ? QByteArray() : bytes.mid(cut + 1);
    const std::optional<QString> type = !bytes.isEmpty() && (bytes.at(0) & 1)
        ? std::optional(QStringLiteral("application/json"))
        : std::nullopt;
    const auto left = ExchangeComparison::lines(CapturedBody::make(first, type, std::nullopt, CapturedBody::largestKept));
    const auto right = ExchangeComparison::lines(CapturedBody::make(second, type, std::nullopt, CapturedBody::largestKept));
    const QList<ExchangeComparison::Line> script = ExchangeComparison::diff(left, right);
    if (bodyComparisonSide(script, ExchangeComparison::Line::Change::removed) != bodyComparisonNormal(left.toList())
        || bodyComparisonSide(script, ExchangeComparison::Line::Change::added) != bodyComparisonNormal(right.toList()))
        std::abort();
    if (ExchangeComparison::diff(left.toList(), right.toList()) != script)
        std::abort();
    return 0;
}
