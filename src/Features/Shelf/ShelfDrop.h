#pragma once

#include "Features/Shelf/ShelfIncoming.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

class QMimeData;

namespace Features::Shelf {

// Decoding what is dropped on the shelf (the panel, and the tray icon where
// it takes drops). A drop's items are the lines of its URI list; without a
// list, or with one line, the drop is one item that may also carry an image,
// a browser's link and a text. Each item is tried as a local file, then image
// bytes, then a web address, then a text; an item that is none is skipped.
class ShelfDrop {
public:
    static const QStringList& acceptedTypes();
    static bool accepts(const QMimeData& data);
    // In the items' order; empty when nothing can go on the shelf.
    static QList<ShelfIncoming> incoming(const QMimeData& data);

    // The address lines of a URI list, comments and blank lines left out.
    static QStringList uriListLines(const QByteArray& bytes);
    // The address of a browser's link (address, line feed, title), in UTF-16
    // as browsers write it or UTF-8; empty when there is none.
    static QString mozillaLinkAddress(const QByteArray& bytes);
    // The cleaned path of a local file address (no host, or localhost);
    // empty for any other address.
    static QString localFilePath(const QString& address);
};

} // namespace Features::Shelf
