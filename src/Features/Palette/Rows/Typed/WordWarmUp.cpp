#include "Features/Palette/Rows/Typed/WordWarmUp.h"

#include "Base/Threads/QueuedWork.h"
#include "Platform/Text/SpellChecker.h"
#include "Platform/Text/WordDictionary.h"

namespace Features::Palette {

WordWarmUp::WordWarmUp(Platform::WordDictionary& dictionary, Platform::SpellChecker& checker)
    : m_dictionary(dictionary)
    , m_checker(checker)
    , m_work(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.app.palette.words")))
{
}

WordWarmUp::~WordWarmUp() = default;

void WordWarmUp::warmDictionary()
{
    m_work->run([&dictionary = m_dictionary] { dictionary.definition(QStringLiteral("word")); });
}

void WordWarmUp::warmSpelling()
{
    m_work->run([&checker = m_checker] { checker.corrections(QStringLiteral("word")); });
}

} // namespace Features::Palette
