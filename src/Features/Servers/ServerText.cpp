#include "Features/Servers/ServerText.h"

namespace Features::Servers::ServerText {

namespace {

bool isServerSpaceOrTab(QChar character)
{
    return character == u'\t' || character.category() == QChar::Separator_Space;
}

bool isServerLineBreak(QChar character)
{
    switch (character.unicode()) {
    case u'\n': case u'\r': case u'\v': case u'\f': case 0x0085: case 0x2028: case 0x2029: return true;
    default: return false;
    }
}

} // namespace

QString trimmed(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isServerSpaceOrTab(text.at(start)))
        ++start;
    while (end > start && isServerSpaceOrTab(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

bool isBlank(const QString& text)
{
    return trimmed(text).isEmpty();
}

QString expandingHome(const QString& path, const QString& home)
{
    if (path == u"~" || path.startsWith(u"~/"))
        return home + path.mid(1);
    return path;
}

QStringList lines(const QString& text)
{
    QStringList result;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isServerLineBreak(text.at(i))) {
            result.append(text.mid(start, i - start));
            start = i + 1;
        }
    }
    result.append(text.mid(start));
    return result;
}

} // namespace Features::Servers::ServerText
