#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace Platform {

// What the clipboard offered at its last change, as its owner said when
// asked then: the types, the local files of a copied file list, and a short
// plain text (64 KiB at most; a longer one, or one marked private, stays
// unread here). Known without asking the owner again, so the GUI
// thread may look at it however the owner behaves now.
struct PasteboardOffer {
    QStringList types;
    QStringList files;
    std::optional<QString> text;

    bool holdsImage() const;
    bool holdsText() const;
    // A password manager's or another transient copy, by its markers.
    static bool isMarkedPrivate(const QStringList& types);
    bool holdsFiles() const { return !files.isEmpty(); }

    bool operator==(const PasteboardOffer&) const = default;
};

} // namespace Platform
