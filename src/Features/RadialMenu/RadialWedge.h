#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class QJsonObject;

namespace Shell {
class Action;
}

namespace Features::RadialMenu {

// What one wedge of the ring runs and shows. A pinned file's wedge has the
// action id "file." followed by the file's path.
struct RadialWedge {
    using Slots = QList<std::optional<RadialWedge>>;
    static constexpr int slotCount = 10;
    // The longest label made from a title.
    static constexpr int labelLimit = 14;
    static inline const QString filePrefix = QStringLiteral("file.");

    QString actionID;
    QString label;
    QString title;
    QString symbol;
    std::optional<QString> iconPath;

    bool operator==(const RadialWedge&) const = default;

    QJsonObject toJson() const;
    // Nothing unless the four texts are there; "iconPath" may be missing.
    static std::optional<RadialWedge> fromJson(const QJsonObject& object);

    // The stored arrangement: a JSON array of wedges and nulls. Nothing when
    // the bytes are not such an array.
    static std::optional<Slots> decodeSlots(const QByteArray& data);
    static QByteArray encodeSlots(const Slots& wedges);
    // Exactly `slotCount` entries: the first ten, then empty slots.
    static Slots padded(Slots wedges);

    // The title without "Open the ", "Show ", "Run "…, its first letter
    // upper-cased, cut to `limit` characters with "…".
    static QString shortLabel(const QString& title, int limit);

    // What the ring shows: the label, or where it is the title's label cut
    // at `labelLimit`, that label whole, which the ring fits over its lines.
    QString shownLabel() const;

    // A palette row's wedge; the label is made from the title unless given.
    static RadialWedge forAction(const Shell::Action& action, const std::optional<QString>& label = std::nullopt);
    // A pinned file's or folder's wedge, labelled by its name less the extension.
    static RadialWedge forPinned(const QString& path, bool isFolder);
    // The path a pinned wedge's id names; nothing for any other id.
    static std::optional<QString> pinnedPath(const QString& actionID);
};

} // namespace Features::RadialMenu
