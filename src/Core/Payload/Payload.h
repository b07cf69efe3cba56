#pragma once

#include "Core/Payload/PayloadFile.h"
#include "Core/Payload/StoredImage.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>
#include <variant>

namespace Core {

// One item the person copied or dropped: text, an image kept as a PNG file, or
// a list of files. Stored in the clipboard history's and the shelf's files.
class Payload {
public:
    enum class Kind { text, image, files };

    static Payload text(QString text) { return Payload(std::move(text)); }
    static Payload image(StoredImage image) { return Payload(std::move(image)); }
    static Payload files(QList<PayloadFile> files) { return Payload(std::move(files)); }

    Kind kind() const { return Kind(m_value.index()); }
    // The value of the payload's own kind; nothing for the other kinds.
    const QString* textValue() const { return std::get_if<QString>(&m_value); }
    const StoredImage* imageValue() const { return std::get_if<StoredImage>(&m_value); }
    const QList<PayloadFile>* filesValue() const { return std::get_if<QList<PayloadFile>>(&m_value); }

    // Recognises the same item copied again: the text exactly, the image's
    // digest whatever its file name, the paths in order.
    QString dedupeKey() const;
    // The web address a text payload consists of, and nothing else.
    std::optional<QUrl> link() const;

    bool operator==(const Payload&) const = default;

    // {"kind": ..., <kind>: value}
    QJsonObject toJson() const;
    // Nothing when "kind" is missing or unknown, or the key it selects is
    // missing or malformed; other keys are not looked at.
    static std::optional<Payload> fromJson(const QJsonValue& value);

    static QString kindName(Kind kind);

private:
    using Value = std::variant<QString, StoredImage, QList<PayloadFile>>;
    explicit Payload(Value value) : m_value(std::move(value)) {}

    Value m_value;
};

} // namespace Core
