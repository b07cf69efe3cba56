#include "Features/NetworkInspector/Traffic/ExchangeCells.h"

#include "Base/Text/ByteFormatting.h"

#include <algorithm>

namespace Features::NetworkInspector {

namespace {
using ExchangeCellsOutcome = CapturedExchange::Outcome::Kind;
}

ExchangeCells::Cell ExchangeCells::status(const CapturedExchange& exchange)
{
    switch (exchange.outcome.kind) {
    case ExchangeCellsOutcome::failed:
        return {QStringLiteral("failed"), Tone::warning, true};
    case ExchangeCellsOutcome::blocked:
        return {QStringLiteral("blocked"), Tone::blocked, true};
    case ExchangeCellsOutcome::tunnelled:
        return {QStringLiteral("tunnel"), Tone::tertiary, true};
    case ExchangeCellsOutcome::completed:
        break;
    }
    if (!exchange.statusCode)
        return {QStringLiteral("…"), Tone::tertiary, false};
    const qint64 code = *exchange.statusCode;
    const Tone tone = code >= 200 && code <= 299 ? Tone::good
        : code >= 300 && code <= 399             ? Tone::secondary
        : code >= 400 && code <= 499             ? Tone::warning
                                                 : Tone::bad;
    return {QString::number(code), tone, false};
}

qint64 ExchangeCells::bytesMoved(const CapturedExchange& exchange)
{
    const qint64 up = exchange.tunnelBytesUp.value_or(exchange.requestBody.totalBytes);
    const qint64 down = exchange.tunnelBytesDown.value_or(exchange.responseBody.totalBytes);
    return std::max<qint64>(0, up + down);
}

QString ExchangeCells::size(const CapturedExchange& exchange)
{
    return Base::ByteFormatting::size(quint64(bytesMoved(exchange)));
}

ExchangeCells::Cell ExchangeCells::duration(const CapturedExchange& exchange)
{
    const bool tunnel = exchange.outcome.kind == ExchangeCellsOutcome::tunnelled;
    const bool slow = !tunnel && exchange.duration && *exchange.duration > 2.0;
    if (exchange.outcome.kind == ExchangeCellsOutcome::blocked || !exchange.duration)
        return {QStringLiteral("—"), slow ? Tone::warning : Tone::secondary, false};
    const double seconds = *exchange.duration;
    const QString text = seconds < 1 ? QString::asprintf("%.0f ms", seconds * 1000.0) : QString::asprintf("%.2f s", seconds);
    return {text, slow ? Tone::warning : Tone::secondary, false};
}

bool ExchangeCells::canReplay(const CapturedExchange& exchange)
{
    if (exchange.outcome.kind == ExchangeCellsOutcome::blocked || exchange.outcome.kind == ExchangeCellsOutcome::tunnelled)
        return false;
    // A failed CONNECT record is no request: sending it again would go out as one.
    if (exchange.method.compare(QLatin1String("CONNECT"), Qt::CaseInsensitive) == 0)
        return false;
    return !exchange.requestBody.isCut();
}

QString ExchangeCells::milliseconds(double seconds)
{
    if (seconds < 0.001)
        return QStringLiteral("<1 ms");
    if (seconds < 0.01)
        return QString::asprintf("%.1f ms", seconds * 1000.0);
    if (seconds < 1)
        return QString::asprintf("%.0f ms", seconds * 1000.0);
    return QString::asprintf("%.2f s", seconds);
}

} // namespace Features::NetworkInspector
