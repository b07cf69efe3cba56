#pragma once

#include "Features/Shelf/ShelfItem.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <utility>

class QMimeData;

namespace Features::Shelf {

// Shelf items as one set of clipboard or drag contents: the URI list of every
// file and stored image, the PNG of a single image, the texts and links as
// plain text, and the links as a browser's links (address, line feed, host).
class ShelfPasteboard {
public:
    using Contents = QList<std::pair<QString, QByteArray>>;

    // `imageFolder` holds the stored images; empty leaves images out.
    static Contents contents(const QList<ShelfItem>& items, const QString& imageFolder);
    static std::unique_ptr<QMimeData> mimeData(const QList<ShelfItem>& items, const QString& imageFolder);
};

} // namespace Features::Shelf
