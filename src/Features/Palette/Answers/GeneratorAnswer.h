#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace Features::Palette {

// The rows a generator request is answered with, in display order.
struct GeneratorAnswer {
    // A second copy, offered on Command-Return.
    struct Alternate {
        QString title;
        QString copies;

        bool operator==(const Alternate&) const = default;
    };

    struct Line {
        QString key;      // unique within the answer, stable across calls for the same kind of line
        QString title;
        QString subtitle; // carries its own Return hint ("   Return copies it")
        QString copies;
        std::optional<Alternate> alternate;
        std::optional<QString> refusal; // a line with a refusal copies nothing

        bool operator==(const Line&) const = default;
    };

    QString symbol;
    QList<Line> lines;
    // True when the copies are generated secrets. The palette then puts each
    // copy on the clipboard with an empty "org.nspasteboard.ConcealedType" and
    // "x-kde-passwordManagerHint" set to "secret", so clipboard history (ours
    // and other managers') skips it. Only the random producers set it; they
    // draw their bytes from the kernel (getrandom), never from a seeded
    // generator.
    bool isSecret = false;

    bool operator==(const GeneratorAnswer&) const = default;
};

} // namespace Features::Palette
