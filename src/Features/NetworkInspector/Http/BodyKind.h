#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace Features::NetworkInspector {

// What the kept bytes of a body are, decided once when the body is kept.
enum class BodyKind { json, text, html, xml, form, image, binary, empty };

// The name a capture file writes ("json").
QString bodyKindName(BodyKind kind);
std::optional<BodyKind> bodyKindNamed(QStringView name);
// The title panes show ("JSON").
QString bodyKindTitle(BodyKind kind);
// Whether the bytes may be shown and exported as text.
bool isTextKind(BodyKind kind);
// From the Content-Type first, then from the bytes themselves.
BodyKind detectBodyKind(const std::optional<QString>& contentType, QByteArrayView body);

} // namespace Features::NetworkInspector
