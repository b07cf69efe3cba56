#include "FuzzTarget.h"

#include "Core/Payload/Payload.h"
#include "Core/Payload/PayloadFile.h"
#include "Core/Payload/StoredImage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// Stored payloads are JSON read back from disk: each decoder gets the whole
// document and every element of it.
TESSARY_FUZZ_TARGET(Payload)
{
    const QJsonDocument document = QJsonDocument::fromJson(fuzzBytes(data, size));
    const QJsonValue whole = document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    QJsonArray values{whole};
    if (document.isArray()) {
        for (const QJsonValue element : document.array())
            values.append(element);
    }
    for (const QJsonValue value : values) {
        if (const auto payload = Core::Payload::fromJson(value)) {
            payload->dedupeKey();
            payload->link();
            payload->toJson();
        }
        Core::PayloadFile::fromJson(value);
        Core::StoredImage::fromJson(value);
    }
    return 0;
}
