#include "FuzzTarget.h"

#include "Features/Shelf/ShelfDrop.h"

#include <QMimeData>

// A drop from another program: the input's first byte picks how it is
// offered, the rest are its URI list and browser's link bytes.
TESSARY_FUZZ_TARGET(ShelfDrop)
{
    const QByteArray bytes = fuzzBytes(data, size);
    if (bytes.isEmpty())
        return 0;
    const QByteArray rest = bytes.mid(1);
    QMimeData offered;
    switch (quint8(bytes.at(0)) % 3) {
    case 0:
        offered.setData(QStringLiteral("text/uri-list"), rest);
        break;
    case 1:
        offered.setData(QStringLiteral("text/x-moz-url"), rest);
        break;
    default: {
        const qsizetype middle = rest.size() / 2;
        offered.setData(QStringLiteral("text/uri-list"), rest.left(middle));
        offered.setData(QStringLiteral("text/x-moz-url"), rest.mid(middle));
        offered.setData(QStringLiteral("text/plain"), rest);
    }
    }
    const QList<Features::Shelf::ShelfIncoming> incoming = Features::Shelf::ShelfDrop::incoming(offered);
    for (const Features::Shelf::ShelfIncoming& value : incoming) {
        if (value.kind == Features::Shelf::ShelfIncoming::Kind::file
            && (!value.value.startsWith(u'/') || value.value.contains(QStringLiteral("/../"))))
            __builtin_trap();
    }
    return 0;
}
