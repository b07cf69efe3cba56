#pragma once

#include <QByteArray>
#include <QString>

namespace Features::Shelf {

// What a drop or a send brings before it is stored: an absolute cleaned path,
// a text (or a web address's text), or image bytes as offered (PNG or TIFF),
// made PNG only when stored.
struct ShelfIncoming {
    enum class Kind { file, text, image };

    Kind kind = Kind::text;
    QString value;   // the path or the text
    QByteArray bytes; // the image

    static ShelfIncoming file(QString path) { return {Kind::file, std::move(path), {}}; }
    static ShelfIncoming text(QString text) { return {Kind::text, std::move(text), {}}; }
    static ShelfIncoming image(QByteArray bytes) { return {Kind::image, {}, std::move(bytes)}; }

    bool operator==(const ShelfIncoming&) const = default;
};

} // namespace Features::Shelf
