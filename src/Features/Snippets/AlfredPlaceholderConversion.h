#pragma once

#include <QString>
#include <QStringList>

namespace Features::Snippets {

// An Alfred expansion with its placeholders turned into this build's
// template placeholders where one fits.
struct AlfredPlaceholderConversion {
    QString text;
    // Placeholders typed as written, braces included, in the order met.
    QStringList kept;
    // Placeholders changed to the nearest one here, as Alfred wrote them.
    QStringList adjusted;

    bool operator==(const AlfredPlaceholderConversion&) const = default;

    static AlfredPlaceholderConversion convert(const QString& alfredText);
};

} // namespace Features::Snippets
