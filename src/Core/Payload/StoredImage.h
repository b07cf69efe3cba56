#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace Core {

// An image kept as a PNG file in an image folder; a payload holds this record,
// never the bytes.
struct StoredImage {
    QString fileName;   // inside the owning image folder, no path
    qint64 byteCount = 0;
    qint64 pixelWidth = 0;
    qint64 pixelHeight = 0;
    QString digest;     // SHA-256 of the PNG bytes, 64 lower-case hex digits

    bool operator==(const StoredImage&) const = default;

    QJsonObject toJson() const;
    // Nothing unless all five members are present with the right types.
    static std::optional<StoredImage> fromJson(const QJsonValue& value);
};

} // namespace Core
