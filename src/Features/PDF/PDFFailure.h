#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace Features::PDF {

// Why one PDF job made nothing.
struct PDFFailure {
    enum class Kind { unreadable, locked, needsTwo, notSmaller, writeFailed, noFreeName };
    PDFFailure(Kind kind = Kind::writeFailed, QString name = {}) : kind(kind), name(std::move(name)) {}

    Kind kind;
    QString name; // unreadable and locked: the file's name

    // What the palette shows for it.
    QString sentence() const;
    // The helper's word for the kind, and back.
    QString word() const;
    static std::optional<Kind> kindOf(const QString& word);

    bool operator==(const PDFFailure&) const = default;
};

} // namespace Features::PDF
