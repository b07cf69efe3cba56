#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

namespace Platform {

// Everything the clipboard offered at one moment: each type with its bytes,
// markers included, in the order offered. Empty when the clipboard was.
struct PasteboardSnapshot {
    QList<std::pair<QString, QByteArray>> items;

    bool isEmpty() const { return items.isEmpty(); }
    bool operator==(const PasteboardSnapshot&) const = default;
};

} // namespace Platform
