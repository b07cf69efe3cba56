#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace Platform {
class Pasteboard;
}

namespace Core {

// What a pasteboard holds, in the one form a payload keeps of it: files, the
// raw PNG or TIFF bytes of an image (not yet converted), or plain text.
class PasteboardContents {
public:
    enum class Kind { files, image, text };

    static PasteboardContents files(QStringList paths) { return PasteboardContents(std::move(paths)); }
    static PasteboardContents image(QByteArray bytes) { return PasteboardContents(std::move(bytes)); }
    static PasteboardContents text(QString text) { return PasteboardContents(std::move(text)); }

    // First match wins: file URLs, then PNG, then TIFF data, then plain text.
    // Runs on the caller's thread (the clipboard monitor's reading queue).
    static std::optional<PasteboardContents> read(const Platform::Pasteboard& pasteboard);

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

} // namespace Core
