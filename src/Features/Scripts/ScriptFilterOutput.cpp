#include "Features/Scripts/ScriptFilterOutput.h"

#include "Features/Scripts/ScriptHeader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace Features::Scripts {

namespace {

ScriptFilterOutput::Failure notJson(const QByteArray& printout)
{
    const QString start = QString::fromUtf8(printout.left(80));
    const QList<QStringView> lines = ScriptHeader::lines(start);
    return {ScriptFilterOutput::Failure::Kind::notJSON,
            lines.isEmpty() ? QStringLiteral("It printed nothing") : QStringLiteral("It printed ") + lines.first().toString()};
}

// A number, or true; false asks for no rerun rather than the shortest.
std::optional<double> rerunFrom(const QJsonValue& value)
{
    double seconds = 0;
    if (value.isDouble())
        seconds = value.toDouble();
    else if (value.isBool() && value.toBool())
        seconds = 1;
    else
        return std::nullopt;
    return std::clamp(seconds, ScriptFilterOutput::shortestRerun, ScriptFilterOutput::longestRerun);
}

} // namespace

ScriptFilterOutput::Parsed ScriptFilterOutput::parse(const QByteArray& printout)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(printout, &error);
    if (error.error != QJsonParseError::NoError)
        return notJson(printout);
    const QJsonValue items = document.isObject() ? document.object().value(QLatin1String("items")) : QJsonValue();
    if (!items.isArray())
        return Failure{Failure::Kind::noItemsList, QStringLiteral("The JSON has no \"items\" list")};

    ScriptFilterOutput output;
    const QJsonArray elements = items.toArray();
    const qsizetype count = std::min<qsizetype>(elements.size(), itemsRead);
    for (qsizetype index = 0; index < count; ++index) {
        const QJsonValue element = elements.at(index);
        if (!element.isObject())
            continue;
        if (std::optional<ScriptFilterItem> item = ScriptFilterItem::fromJson(element.toObject()))
            output.items.append(std::move(*item));
    }
    output.rerun = rerunFrom(document.object().value(QLatin1String("rerun")));
    return output;
}

} // namespace Features::Scripts
