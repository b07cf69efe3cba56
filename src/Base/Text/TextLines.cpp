#include "Base/Text/TextLines.h"

#include <QRegularExpression>

namespace Base {

namespace {

bool isTabOrSpaceSeparator(QChar c)
{
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

} // namespace

QStringList TextLines::nonEmpty(const QString& text)
{
    static const QRegularExpression breaks(QStringLiteral("[\\n\\x{000B}\\x{000C}\\r\\x{0085}\\x{2028}\\x{2029}]"));
    return text.split(breaks, Qt::SkipEmptyParts);
}

QString TextLines::trimmedOfHorizontalSpace(QStringView text)
{
    while (!text.isEmpty() && isTabOrSpaceSeparator(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isTabOrSpaceSeparator(text.back()))
        text.chop(1);
    return text.toString();
}

QString TextLines::firstWithText(const QString& text)
{
    for (const QString& line : nonEmpty(text)) {
        QString trimmed = trimmedOfHorizontalSpace(line);
        if (!trimmed.isEmpty())
            return trimmed;
    }
    return {};
}

} // namespace Base
