#pragma once

#include <QSet>
#include <QString>

#include <optional>

namespace Features::Clipboard {

// Removes tracking parameters from a copied web link. Pure; callable from any
// thread.
struct LinkCleaner {
    // Lower-case parameter names removed on every site; besides these, every
    // name beginning with "utm_".
    static const QSet<QString>& trackingParameters();

    // The link without its tracking parameters; nothing when the text is not
    // one http or https link with a host and a query, or nothing was removed.
    // Everything but the removed parameters stays exactly as copied.
    static std::optional<QString> clean(const QString& text);
};

} // namespace Features::Clipboard
