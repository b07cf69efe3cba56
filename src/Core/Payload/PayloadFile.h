#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace Core {

// A file system item of a payload, kept by its path; the file is not copied.
struct PayloadFile {
    QString path; // absolute

    bool operator==(const PayloadFile&) const = default;

    QJsonObject toJson() const;
    static std::optional<PayloadFile> fromJson(const QJsonValue& value);
};

} // namespace Core
