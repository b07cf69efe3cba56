#pragma once

#include <QSet>
#include <QString>

namespace Core {
class SettingsRules;
}

namespace Features::Palette {

// The words the palette itself gives a meaning to when typed first: its
// command verbs, the generators' words, the calculator's names and every web
// search keyword (the built-in ones and the person's, lower-cased), so that
// nothing else may claim them.
class PaletteWords {
public:
    static QSet<QString> reserved(const Core::SettingsRules& rules);
};

} // namespace Features::Palette
