#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace Features::Palette {

class CommandPaletteModel;

// One key named in a footer of the palette: the key, then what it does.
struct PaletteHint {
    QString key;
    QString label;

    friend bool operator==(const PaletteHint&, const PaletteHint&) = default;
};

// The texts of the palette's view that follow from its state: the footer's
// hints, the field's placeholder, and the script output's header parts.
class PaletteHints {
public:
    static QList<PaletteHint> footer(const CommandPaletteModel& model);
    static QString placeholder(const CommandPaletteModel& model);

    // "2.3 s" below ten seconds, "13 s" from ten on.
    static QString duration(double seconds);
    // Arguments joined by spaces; an empty one, or one with white space,
    // inside double quotation marks.
    static QString arguments(const QStringList& arguments);
};

} // namespace Features::Palette
