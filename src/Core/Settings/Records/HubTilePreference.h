#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace Core {

// One tile of the hub with its switch; the person's whole choice is a list
// of these in hub order, stored under "hub.tiles".
struct HubTilePreference {
    QString id;
    bool isEnabled = true;

    bool operator==(const HubTilePreference&) const = default;

    QJsonObject toJson() const;
    // Nothing unless "id" is a text and "isEnabled" a boolean.
    static std::optional<HubTilePreference> fromJson(const QJsonObject& object);

    // Every known id on, in known order.
    static QList<HubTilePreference> defaults(const QStringList& known);
    // The stored choices whose ids are known, first occurrence only, then
    // every known id the list lacks, on, in known order.
    static QList<HubTilePreference> reconciled(const QList<HubTilePreference>& stored, const QStringList& known);
};

} // namespace Core
