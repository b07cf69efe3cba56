#include "Platform/Text/WordNetDictionary.h"

#include "Base/Process/Subprocess.h"
#include "Platform/Text/WordNetOverview.h"

#include <QFileInfo>

namespace Platform::Linux {

namespace {

constexpr double wordNetTimeout = 5;
constexpr qsizetype wordNetOutputCap = 1024 * 1024;
constexpr qsizetype longestLookupWord = 100;

} // namespace

WordNetDictionary::WordNetDictionary(QString executable)
    : m_executable(std::move(executable))
{
}

bool WordNetDictionary::isLookupWord(const QString& word)
{
    if (word.isEmpty() || word.size() > longestLookupWord || word.startsWith(QLatin1Char('-')))
        return false;
    for (const QChar c : word) {
        const bool allowed = c.isLetter() || c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('\'')
                             || c == QChar(0x2019);
        if (!allowed)
            return false;
    }
    return word.trimmed() == word;
}

std::optional<QString> WordNetDictionary::definition(const QString& word)
{
    if (!isLookupWord(word) || !QFileInfo(m_executable).isExecutable())
        return std::nullopt;
    // wn's exit status is the number of senses it found, so only its output
    // tells whether it knew the word.
    const auto output = Base::Subprocess::run(m_executable, {word, QStringLiteral("-over")}, wordNetTimeout,
                                              std::nullopt, wordNetOutputCap);
    if (!output)
        return std::nullopt;
    return WordNetOverview::definition(output->standardOut);
}

} // namespace Platform::Linux
