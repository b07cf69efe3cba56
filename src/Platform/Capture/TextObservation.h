#pragma once

#include <QRectF>
#include <QString>

#include <optional>

namespace Platform {

// One line of text a recogniser found: its box normalised to the image
// (0..1, y up, 0 at the bottom edge), its best reading, and the block of
// the page's layout it belongs to, numbered in the engine's reading order
// (a column, a headline; 0 where the recogniser tells none).
struct TextObservation {
    QRectF box;
    QString text;
    int block = 0;
};

// One code a scanner found: its box normalised the same way and its payload
// when it is text.
struct CodeObservation {
    QRectF box;
    std::optional<QString> payload;
};

} // namespace Platform
