#include "Features/AppUpdates/AppStoreLookup.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

#include <cmath>

namespace Features::AppUpdates {

std::optional<QUrl> AppStoreLookup::url(const QString& bundleID, const QString& country)
{
    QUrl address(QStringLiteral("https://itunes.apple.com/lookup"));
    if (!address.isValid())
        return std::nullopt;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("bundleId"), bundleID);
    query.addQueryItem(QStringLiteral("entity"), QStringLiteral("macSoftware"));
    query.addQueryItem(QStringLiteral("country"), country);
    address.setQuery(query);
    return address;
}

std::optional<AppStoreLookup::Result> AppStoreLookup::parse(const QByteArray& reply)
{
    const QJsonDocument document = QJsonDocument::fromJson(reply);
    if (!document.isObject())
        return std::nullopt;
    const QJsonValue results = document.object().value(QStringLiteral("results"));
    if (!results.isArray() || results.toArray().isEmpty() || !results.toArray().first().isObject())
        return std::nullopt;
    const QJsonObject first = results.toArray().first().toObject();
    const QJsonValue version = first.value(QStringLiteral("version"));
    const QJsonValue track = first.value(QStringLiteral("trackId"));
    if (!version.isString() || !track.isDouble())
        return std::nullopt;
    // Only a number that is exactly an integer in range.
    const double number = track.toDouble();
    if (!std::isfinite(number) || number != std::floor(number) || std::fabs(number) > 9007199254740992.0)
        return std::nullopt;
    const QJsonValue minimum = first.value(QStringLiteral("minimumOsVersion"));
    return Result{version.toString(), qint64(number), minimum.isString() ? std::optional(minimum.toString()) : std::nullopt};
}

} // namespace Features::AppUpdates
