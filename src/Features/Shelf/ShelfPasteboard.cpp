#include "Features/Shelf/ShelfPasteboard.h"

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QUrl>

namespace Features::Shelf {

namespace {

QByteArray shelfPasteboardUtf16(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (const QChar character : text) {
        bytes.append(char(character.unicode() & 0xFF));
        bytes.append(char(character.unicode() >> 8));
    }
    return bytes;
}

} // namespace

ShelfPasteboard::Contents ShelfPasteboard::contents(const QList<ShelfItem>& items, const QString& imageFolder)
{
    QByteArray uriList;
    QStringList texts;
    QStringList links;
    QByteArray png;
    for (const ShelfItem& item : items) {
        switch (item.kind()) {
        case ShelfItem::Kind::file:
            if (const std::optional<QString> path = item.firstPath())
                uriList += QUrl::fromLocalFile(*path).toEncoded() + "\r\n";
            break;
        case ShelfItem::Kind::image: {
            if (imageFolder.isEmpty())
                break;
            const QString path = QDir(imageFolder).filePath(item.payload.imageValue()->fileName);
            uriList += QUrl::fromLocalFile(path).toEncoded() + "\r\n";
            if (items.size() == 1) {
                QFile file(path);
                if (file.open(QIODevice::ReadOnly))
                    png = file.readAll();
            }
            break;
        }
        case ShelfItem::Kind::link: {
            const QUrl link = *item.payload.link();
            const QString address = link.toString(QUrl::FullyEncoded);
            texts.append(address);
            links.append(address + u'\n' + link.host());
            break;
        }
        case ShelfItem::Kind::text:
            texts.append(*item.payload.textValue());
            break;
        }
    }
    Contents contents;
    if (!uriList.isEmpty())
        contents.append({QStringLiteral("text/uri-list"), uriList});
    if (!png.isEmpty())
        contents.append({QStringLiteral("image/png"), png});
    if (!links.isEmpty())
        contents.append({QStringLiteral("text/x-moz-url"), shelfPasteboardUtf16(links.join(u'\n'))});
    if (!texts.isEmpty()) {
        const QByteArray text = texts.join(u'\n').toUtf8();
        contents.append({QStringLiteral("text/plain;charset=utf-8"), text});
        contents.append({QStringLiteral("text/plain"), text});
    }
    return contents;
}

std::unique_ptr<QMimeData> ShelfPasteboard::mimeData(const QList<ShelfItem>& items, const QString& imageFolder)
{
    auto data = std::make_unique<QMimeData>();
    for (const auto& [type, bytes] : contents(items, imageFolder))
        data->setData(type, bytes);
    return data;
}

} // namespace Features::Shelf
