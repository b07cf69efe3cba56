#pragma once

#include <QString>
#include <QStringList>

namespace Platform {

// What the clipboard offered at its last change, as its owner said when
// asked then: the types, and the local files of a copied file list. Known
// without asking the owner again, so the GUI thread may look at it however
// the owner behaves now.
struct PasteboardOffer {
    QStringList types;
    QStringList files;

    bool holdsImage() const;
    bool holdsText() const;
    bool holdsFiles() const { return !files.isEmpty(); }

    bool operator==(const PasteboardOffer&) const = default;
};

} // namespace Platform
