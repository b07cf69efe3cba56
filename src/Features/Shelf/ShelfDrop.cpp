#include "Features/Shelf/ShelfDrop.h"

#include <QDir>
#include <QMimeData>
#include <QStringDecoder>
#include <QUrl>

namespace Features::Shelf {

namespace {

const QString shelfDropUriList = QStringLiteral("text/uri-list");
const QString shelfDropPng = QStringLiteral("image/png");
const QString shelfDropTiff = QStringLiteral("image/tiff");
const QString shelfDropPlain = QStringLiteral("text/plain");
const QString shelfDropMozillaLink = QStringLiteral("text/x-moz-url");

// One item of a drop as the decoding steps see it.
struct ShelfDropItem {
    QString address;
    QByteArray png;
    QByteArray tiff;
    QString link;
    std::optional<QString> text;
};

std::optional<ShelfIncoming> shelfDropDecode(const ShelfDropItem& item)
{
    if (!item.address.isEmpty()) {
        const QString path = ShelfDrop::localFilePath(item.address);
        if (!path.isEmpty())
            return ShelfIncoming::file(path);
    }
    if (!item.png.isEmpty())
        return ShelfIncoming::image(item.png);
    if (!item.tiff.isEmpty())
        return ShelfIncoming::image(item.tiff);
    for (const QString& address : {item.address, item.link}) {
        if (address.isEmpty())
            continue;
        const QUrl url(address, QUrl::StrictMode);
        if (url.isValid() && !url.scheme().isEmpty() && !url.isLocalFile() && url.scheme() != u"file")
            return ShelfIncoming::text(url.toString(QUrl::FullyEncoded));
    }
    if (item.text && !item.text->trimmed().isEmpty())
        return ShelfIncoming::text(*item.text);
    return std::nullopt;
}

} // namespace

const QStringList& ShelfDrop::acceptedTypes()
{
    static const QStringList types{shelfDropUriList, shelfDropPng, shelfDropTiff, shelfDropPlain,
                                   shelfDropMozillaLink};
    return types;
}

bool ShelfDrop::accepts(const QMimeData& data)
{
    for (const QString& type : acceptedTypes()) {
        if (data.hasFormat(type))
            return true;
    }
    return false;
}

QList<ShelfIncoming> ShelfDrop::incoming(const QMimeData& data)
{
    const QStringList lines = uriListLines(data.data(shelfDropUriList));
    QList<ShelfDropItem> items;
    if (lines.size() > 1) {
        for (const QString& line : lines)
            items.append(ShelfDropItem{line, {}, {}, {}, {}});
    } else {
        ShelfDropItem item;
        item.address = lines.value(0);
        item.png = data.data(shelfDropPng);
        item.tiff = data.data(shelfDropTiff);
        item.link = mozillaLinkAddress(data.data(shelfDropMozillaLink));
        if (data.hasFormat(shelfDropPlain))
            item.text = QString::fromUtf8(data.data(shelfDropPlain));
        items.append(item);
    }
    QList<ShelfIncoming> result;
    for (const ShelfDropItem& item : items) {
        if (std::optional<ShelfIncoming> incoming = shelfDropDecode(item))
            result.append(std::move(*incoming));
    }
    return result;
}

QStringList ShelfDrop::uriListLines(const QByteArray& bytes)
{
    QStringList lines;
    for (const QByteArray& raw : bytes.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (!line.isEmpty() && !line.startsWith(u'#'))
            lines.append(line);
    }
    return lines;
}

QString ShelfDrop::mozillaLinkAddress(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    QString text;
    const bool wide = bytes.size() % 2 == 0 && (bytes.contains('\0') || bytes.startsWith("\xFF\xFE")
                                                 || bytes.startsWith("\xFE\xFF"));
    if (wide) {
        QStringDecoder decoder(bytes.startsWith("\xFE\xFF") ? QStringDecoder::Utf16BE : QStringDecoder::Utf16LE,
                               QStringDecoder::Flag::Stateless);
        text = decoder.decode(bytes);
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
    } else {
        text = QString::fromUtf8(bytes);
    }
    const qsizetype end = text.indexOf(u'\n');
    return (end >= 0 ? text.left(end) : text).remove(QChar(0)).trimmed();
}

QString ShelfDrop::localFilePath(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != u"file")
        return {};
    const QString host = url.host();
    if (!host.isEmpty() && host != u"localhost")
        return {};
    const QString path = url.path(QUrl::FullyDecoded);
    if (!path.startsWith(u'/'))
        return {};
    // Above the root is the root; cleanPath keeps a leading "/..".
    QString clean = QDir::cleanPath(path);
    while (clean == u"/.." || clean.startsWith(u"/../"))
        clean = clean.size() == 3 ? QStringLiteral("/") : clean.mid(3);
    return clean;
}

} // namespace Features::Shelf
