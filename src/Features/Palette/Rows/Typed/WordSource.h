#pragma once

#include "Base/Threads/LatestWork.h"
#include "Features/Palette/Rows/Typed/WordRows.h"
#include "Shell/Palette/PaletteSource.h"

namespace Platform {
class SpellChecker;
class WordDictionary;
}

namespace Features::Palette {

// "define <word>" and "spell <word>": the request ends the typed commands at
// once, and the dictionary or spell checker is asked on a worker, so a slow
// lookup never holds up typing; the rows come live for the latest request.
class WordSource : public Shell::PaletteSource {
public:
    WordSource(Platform::WordDictionary& dictionary, Platform::SpellChecker& checker, WordRows::Actions actions);

    std::optional<Rows> answer(const QString& query) override;
    // A request is answered, if only by a row that cannot run: no web
    // searches while its rows are on their way.
    bool blocksFallback(const QString& query) const override;
    void live(const QString& query, Deliver deliver) override;
    void cancelLive() override;

private:
    Platform::WordDictionary& m_dictionary;
    Platform::SpellChecker& m_checker;
    WordRows::Actions m_actions;
    Base::LatestWork m_work{QStringLiteral("com.tessary.palette.words")};
};

} // namespace Features::Palette
