#include "Features/Palette/Answers/AnswerText.h"

#include "Shell/Palette/Action.h"

#include <QString>
#include <QTextBoundaryFinder>

#include <charconv>

namespace Features::Palette {

namespace {

bool isAnswerSpaceOrTab(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

} // namespace

QStringView AnswerText::trimmedSpacesAndTabs(QStringView text)
{
    while (!text.isEmpty() && isAnswerSpaceOrTab(text.front()))
        text = text.mid(1);
    while (!text.isEmpty() && isAnswerSpaceOrTab(text.back()))
        text.chop(1);
    return text;
}

bool AnswerText::isLongerThan(QStringView text, qsizetype limit)
{
    // Every character takes at least one UTF-16 unit, so a short text needs no count.
    if (text.size() <= limit)
        return false;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.toString());
    qsizetype count = 0;
    while (finder.toNextBoundary() != -1) {
        if (++count > limit)
            return true;
    }
    return false;
}

QString AnswerText::leading(const QString& text, qsizetype count)
{
    if (text.size() <= count)
        return text;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype taken = 0;
    qsizetype end = 0;
    while (taken < count && (end = finder.toNextBoundary()) != -1)
        ++taken;
    return text.left(end < 0 ? text.size() : end);
}

qsizetype AnswerText::characterCount(const QString& text)
{
    return Shell::Action::characterCount(text);
}

std::optional<double> AnswerText::decimal(const std::string& text)
{
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

} // namespace Features::Palette
