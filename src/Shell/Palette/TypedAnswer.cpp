#include "Shell/Palette/TypedAnswer.h"

#include "Platform/Clipboard/Pasteboard.h"

#include <QRegularExpression>

namespace Shell {

std::function<void()> TypedAnswer::copying(Platform::Pasteboard& pasteboard, const QString& text)
{
    return [&pasteboard, text] { pasteboard.writeText(text); };
}

QString TypedAnswer::normalisedWords(const QString& query)
{
    return query.toLower().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).join(u' ');
}

QString TypedAnswer::trimmedOfSpaces(const QString& query)
{
    qsizetype begin = 0;
    qsizetype end = query.size();
    const auto isSpace = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (begin < end && isSpace(query.at(begin)))
        ++begin;
    while (end > begin && isSpace(query.at(end - 1)))
        --end;
    return query.mid(begin, end - begin);
}

} // namespace Shell
