#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>
#include <variant>

namespace Platform {

// What a pasteboard holds, in the one form a payload keeps of it: files, the
// raw PNG or TIFF bytes of an image (not yet converted), or plain text.
class PasteboardContents {
public:
    enum class Kind { files, image, text };

    static PasteboardContents files(QStringList paths) { return PasteboardContents(std::move(paths)); }
    static PasteboardContents image(QByteArray bytes) { return PasteboardContents(std::move(bytes)); }
    static PasteboardContents text(QString text) { return PasteboardContents(std::move(text)); }

    // First match wins: local files among the URLs, then PNG, then TIFF data,
    // then plain text; but one local file offered with image data is the
    // image. Each is asked for only when none before it settled the copy,
    // so the owner of a copy hands over no more than is taken.
    static std::optional<PasteboardContents> firstOf(const std::function<QList<QUrl>()>& urls,
                                                     const std::function<QByteArray(const QString& mimeType)>& data,
                                                     const std::function<std::optional<QString>()>& text);

    Kind kind() const { return Kind(m_value.index()); }
    const QStringList* filesValue() const { return std::get_if<QStringList>(&m_value); }
    const QByteArray* imageValue() const { return std::get_if<QByteArray>(&m_value); }
    const QString* textValue() const { return std::get_if<QString>(&m_value); }

    bool operator==(const PasteboardContents&) const = default;

private:
    using Value = std::variant<QStringList, QByteArray, QString>;
    explicit PasteboardContents(Value value) : m_value(std::move(value)) {}

    Value m_value;
};

} // namespace Platform
