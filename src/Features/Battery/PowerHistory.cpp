#include "Features/Battery/PowerHistory.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace Features::Battery {

namespace {

const QDateTime& referenceDate()
{
    static const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    return reference;
}

double secondsBetween(const QDateTime& from, const QDateTime& to)
{
    return double(from.msecsTo(to)) / 1000.0;
}

// Dates outside a few thousand years are not a battery's.
constexpr double farthestSeconds = 1e11;

std::optional<PowerSample> sampleFromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const QJsonValue at = object.value(QStringLiteral("at"));
    const QJsonValue percentage = object.value(QStringLiteral("percentage"));
    const QJsonValue isCharging = object.value(QStringLiteral("isCharging"));
    if (!at.isDouble() || !percentage.isDouble() || !isCharging.isBool())
        return std::nullopt;
    const double seconds = at.toDouble();
    const double percent = percentage.toDouble();
    if (!std::isfinite(seconds) || std::abs(seconds) > farthestSeconds || percent != std::trunc(percent)
        || std::abs(percent) > 1e9)
        return std::nullopt;
    return PowerSample{referenceDate().addMSecs(qint64(std::llround(seconds * 1000.0))), int(percent),
                       isCharging.toBool()};
}

} // namespace

bool PowerHistory::record(int percentage, bool isCharging, const QDateTime& at)
{
    if (!samples.isEmpty()) {
        const double sinceLast = secondsBetween(samples.last().at, at);
        if (sinceLast >= 0 && sinceLast < spacing)
            return false;
    }
    samples.append(PowerSample{at, percentage, isCharging});
    trim(at);
    return true;
}

void PowerHistory::trim(const QDateTime& now)
{
    const QDateTime cutoff = now.addMSecs(qint64(-window * 1000));
    samples.removeIf([&](const PowerSample& sample) { return sample.at < cutoff; });
    if (samples.size() > capacity)
        samples.remove(0, samples.size() - capacity);
}

QList<PowerSample> PowerHistory::points(const QDateTime& now) const
{
    const QDateTime from = now.addMSecs(qint64(-window * 1000));
    const QDateTime to = now.addMSecs(qint64(ahead * 1000));
    QList<PowerSample> visible;
    for (const PowerSample& sample : samples) {
        if (sample.at >= from && sample.at <= to)
            visible.append(sample);
    }
    return visible;
}

QList<QList<PowerSample>> PowerHistory::segments(const QDateTime& now) const
{
    QList<QList<PowerSample>> result;
    for (const PowerSample& sample : points(now)) {
        if (result.isEmpty() || secondsBetween(result.last().last().at, sample.at) > gap)
            result.append(QList<PowerSample>{});
        result.last().append(sample);
    }
    return result;
}

std::optional<std::pair<PowerSample, PowerSample>> PowerHistory::summary(const QDateTime& now) const
{
    const QList<PowerSample> visible = points(now);
    if (visible.size() < 2)
        return std::nullopt;
    return std::pair(visible.first(), visible.last());
}

QByteArray PowerHistory::toJson() const
{
    QJsonArray array;
    for (const PowerSample& sample : samples) {
        QJsonObject object;
        object.insert(QStringLiteral("at"), double(referenceDate().msecsTo(sample.at)) / 1000.0);
        object.insert(QStringLiteral("percentage"), sample.percentage);
        object.insert(QStringLiteral("isCharging"), sample.isCharging);
        array.append(object);
    }
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

std::optional<PowerHistory> PowerHistory::fromJson(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    PowerHistory history;
    for (const QJsonValue& value : document.array()) {
        const auto sample = sampleFromJson(value);
        if (!sample)
            return std::nullopt;
        history.samples.append(*sample);
    }
    return history;
}

} // namespace Features::Battery
