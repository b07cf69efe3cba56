#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

namespace Platform {

// Whole contents for the clipboard: each type with its bytes, markers
// included, in the order offered. Empty for an empty clipboard.
struct PasteboardSnapshot {
    QList<std::pair<QString, QByteArray>> items;

    bool isEmpty() const { return items.isEmpty(); }
    bool operator==(const PasteboardSnapshot&) const = default;
};

} // namespace Platform
