#include "Features/Palette/Rows/Typed/WordSource.h"

#include "Platform/Text/SpellChecker.h"
#include "Platform/Text/WordDictionary.h"

namespace Features::Palette {

WordSource::WordSource(Platform::WordDictionary& dictionary, Platform::SpellChecker& checker,
                       WordRows::Actions actions)
    : m_dictionary(dictionary)
    , m_checker(checker)
    , m_actions(std::move(actions))
{
}

std::optional<Shell::PaletteSource::Rows> WordSource::answer(const QString& query)
{
    if (!WordLookup::parse(query))
        return std::nullopt;
    return Rows{}; // the rows come live
}

bool WordSource::blocksFallback(const QString& query) const
{
    return WordLookup::parse(query).has_value();
}

void WordSource::live(const QString& query, Deliver deliver)
{
    const std::optional<WordLookup::Request> request = WordLookup::parse(query);
    if (!request) {
        m_work.cancel();
        deliver({}); // rows of an earlier request leave with it
        return;
    }
    m_work.run([dictionary = &m_dictionary, checker = &m_checker, actions = m_actions, asked = *request,
                deliver = std::move(deliver)]() -> Base::LatestWork::Finish {
        WordRows::Answer answer{asked};
        if (asked.kind == WordLookup::Request::Kind::define)
            answer.definition = dictionary->definition(asked.text);
        else
            answer.corrections = checker->corrections(asked.text);
        return [answer, actions, deliver] { deliver(WordRows::rows(answer, actions)); };
    });
}

void WordSource::cancelLive()
{
    m_work.cancel();
}

} // namespace Features::Palette
