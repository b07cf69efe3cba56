#pragma once

#include <QStringList>

class QMimeType;

namespace Platform::Linux {

// The content type tree of an item in the classes the searches sort files
// by ("public.image", "public.source-code", ...), from its MIME type. One
// table says which MIME types belong to which classes; a type also takes its
// parents' classes unless the table closes it (an office document is a zip
// file underneath, but no archive to the person).
class MimeTypeClasses {
public:
    // The MIME type's name first, then its classes, then "public.data" and
    // "public.item".
    static QStringList of(const QMimeType& type);
    static QStringList ofFolder();
};

} // namespace Platform::Linux
