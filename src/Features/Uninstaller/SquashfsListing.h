#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace Features::Uninstaller {

// What `unsquashfs -lls` prints about an image's files: each path inside
// the image and, for a link, where it points.
class SquashfsListing {
public:
    struct Item {
        QString path; // inside the image, without a leading "/"
        bool isLink = false;
        QString linkTarget;
        bool operator==(const Item&) const = default;
    };

    // Lines that are no file line (the tool's chatter) are skipped.
    static QList<Item> parse(const QString& output);

    // The file a top-level item's bytes are read from: itself, or the one
    // its link points to, followed once and only inside the image.
    static std::optional<QString> readablePath(const Item& item);
    // The one top-level ".desktop" item; nothing when there are none or several.
    static std::optional<Item> topLevelEntry(const QList<Item>& items);
    static std::optional<Item> topLevel(const QList<Item>& items, const QString& name);
};

} // namespace Features::Uninstaller
