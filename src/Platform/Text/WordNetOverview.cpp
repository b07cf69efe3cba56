#include "Platform/Text/WordNetOverview.h"

#include <QStringList>

#include <utility>

namespace Platform::Linux {

namespace {

const QLatin1StringView wordNetOverviewPrefix("Overview of ");
const QLatin1StringView wordNetGlossSeparator(" -- ");

// "12. (3) run, tally -- (gloss)" gives its number and the rest after "12. ".
std::optional<std::pair<QStringView, QStringView>> wordNetNumberedSense(QStringView line)
{
    qsizetype digits = 0;
    while (digits < line.size() && digits < 6 && line[digits].isDigit() && line[digits].unicode() < 128)
        ++digits;
    if (digits == 0 || line.mid(digits, 2) != QLatin1StringView(". "))
        return std::nullopt;
    return std::pair(line.left(digits), line.mid(digits + 2));
}

// The gloss of a sense: what stands in the parentheses after " -- ", or the
// whole sense when the separator is missing.
QString wordNetGlossOf(QStringView sense)
{
    const qsizetype separator = sense.indexOf(wordNetGlossSeparator);
    if (separator < 0)
        return sense.trimmed().toString();
    QStringView gloss = sense.mid(separator + wordNetGlossSeparator.size()).trimmed();
    if (gloss.startsWith(QLatin1Char('(')) && gloss.endsWith(QLatin1Char(')')))
        gloss = gloss.mid(1, gloss.size() - 2);
    return gloss.trimmed().toString();
}

} // namespace

std::optional<QString> WordNetOverview::definition(const QString& output)
{
    QStringList lines;
    QString partOfSpeech;
    bool headerWritten = false;
    for (QStringView line : QStringView(output).split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.startsWith(wordNetOverviewPrefix)) {
            partOfSpeech = line.mid(wordNetOverviewPrefix.size()).toString().section(QLatin1Char(' '), 0, 0);
            headerWritten = false;
            continue;
        }
        const auto sense = wordNetNumberedSense(line);
        if (!sense || partOfSpeech.isEmpty())
            continue;
        const QString gloss = wordNetGlossOf(sense->second);
        if (gloss.isEmpty())
            continue;
        if (!headerWritten) {
            lines.append(partOfSpeech);
            headerWritten = true;
        }
        lines.append(sense->first.toString() + QStringLiteral(". ") + gloss);
    }
    if (lines.isEmpty())
        return std::nullopt;
    return lines.join(QLatin1Char('\n'));
}

} // namespace Platform::Linux
