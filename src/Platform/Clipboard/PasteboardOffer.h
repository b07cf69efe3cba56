#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace Platform {

// What the clipboard offered at its last change, as its owner said when
// asked then: the types, the local files of a copied file list, and, once a
// read of that change took it, a short plain text (a longer one, or one
// marked private, is not kept here). Known without asking the owner again,
// so the GUI thread may look at it however the owner behaves now.
struct PasteboardOffer {
    // The longest text an offer keeps, in UTF-16 code units: what a palette
    // row shows of the copied text, 64 KiB of UTF-8 at worst.
    static constexpr qsizetype longestText = 64 * 1024 / 3;

    QStringList types;
    QStringList files;
    std::optional<QString> text;

    bool holdsImage() const;
    bool holdsText() const;
    // A password manager's or another transient copy, by its markers.
    static bool isMarkedPrivate(const QStringList& types);
    // Whether a text read of a copy with these types is kept in its offer.
    static bool keepsText(const QStringList& types, const QString& text);
    bool holdsFiles() const { return !files.isEmpty(); }

    bool operator==(const PasteboardOffer&) const = default;
};

} // namespace Platform
