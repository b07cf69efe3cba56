#include "Features/Palette/PaletteWords.h"

#include "Core/Settings/Records/WebSearch.h"
#include "Features/Palette/Answers/Calculator.h"
#include "Features/Palette/Answers/Generator.h"
#include "Shell/Palette/CommandParser.h"
#include "Features/Palette/PaletteSettings.h"

namespace Features::Palette {

QSet<QString> PaletteWords::reserved(const Core::SettingsRules& rules)
{
    QSet<QString> words = Shell::CommandParser::verbs();
    words.unite(Generator::words());
    words.unite(Calculator::names());
    for (const Core::WebSearch& search : Core::WebSearch::builtIn())
        words.insert(search.keyword.toLower());
    for (const Core::WebSearch& search : PaletteSettings::webSearches(rules))
        words.insert(search.keyword.toLower());
    return words;
}

} // namespace Features::Palette
