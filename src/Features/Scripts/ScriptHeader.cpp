#include "Features/Scripts/ScriptHeader.h"

#include "Features/Scripts/UserScript.h"

#include <QFileInfo>

namespace Features::Scripts {

namespace {

bool isHorizontalSpace(QChar c)
{
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

bool isLineBreak(QChar c)
{
    switch (c.unicode()) {
    case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x85: case 0x2028: case 0x2029:
        return true;
    default:
        return false;
    }
}

} // namespace

QStringView ScriptHeader::trimmedHorizontally(QStringView text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isHorizontalSpace(text[start]))
        ++start;
    while (end > start && isHorizontalSpace(text[end - 1]))
        --end;
    return text.sliced(start, end - start);
}

QList<QStringView> ScriptHeader::lines(QStringView text)
{
    QList<QStringView> result;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isLineBreak(text[i]))
            continue;
        if (i > start)
            result.append(text.sliced(start, i - start));
        start = i + 1;
    }
    return result;
}

QList<QStringView> ScriptHeader::splitOnce(QStringView text)
{
    qsizetype start = 0;
    while (start < text.size() && text[start] == u' ')
        ++start;
    if (start == text.size())
        return {};
    const qsizetype space = text.indexOf(u' ', start);
    if (space < 0)
        return {text.sliced(start)};
    QList<QStringView> pieces{text.sliced(start, space - start)};
    if (space + 1 < text.size())
        pieces.append(text.sliced(space + 1));
    return pieces;
}

QList<ScriptHeader::Field> ScriptHeader::fields(QStringView text)
{
    QList<Field> result;
    const QList<QStringView> all = lines(text);
    for (qsizetype index = 0; index < all.size() && index < linesRead; ++index) {
        QStringView line = trimmedHorizontally(all[index]);
        if (line.startsWith(u"#!"))
            continue;
        if (line.startsWith(u"//"))
            line = line.sliced(2);
        else if (line.startsWith(u'#'))
            line = line.sliced(1);
        else
            continue;
        line = trimmedHorizontally(line);
        if (!line.startsWith(u'@'))
            continue;
        const QList<QStringView> pieces = splitOnce(line.sliced(1));
        if (pieces.isEmpty())
            continue;
        const QString value = pieces.size() > 1 ? trimmedHorizontally(pieces[1]).toString() : QString();
        result.append({pieces[0].toString(), value});
    }
    return result;
}

QHash<QString, QString> ScriptHeader::values(const QList<Field>& fields)
{
    QHash<QString, QString> result;
    for (const Field& field : fields) {
        if (!field.second.isEmpty() && !result.contains(field.first))
            result.insert(field.first, field.second);
    }
    return result;
}

QList<ScriptArgument> ScriptHeader::arguments(const QList<Field>& fields)
{
    QList<ScriptArgument> result;
    for (const Field& field : fields) {
        if (field.first != u"argument")
            continue;
        const QList<QStringView> pieces = splitOnce(field.second);
        if (pieces.isEmpty())
            continue;
        QStringView name = pieces[0];
        const bool isOptional = name.size() >= 3 && name.startsWith(u'[') && name.endsWith(u']');
        if (isOptional)
            name = name.sliced(1, name.size() - 2);
        if (name.isEmpty() || name.contains(u'['))
            continue;
        ScriptArgument argument{name.toString(), isOptional};
        if (pieces.size() > 1) {
            if (const QStringView summary = trimmedHorizontally(pieces[1]); !summary.isEmpty())
                argument.summary = summary.toString();
        }
        result.append(argument);
    }
    return result;
}

QString ScriptHeader::defaultTitle(const QString& fileName)
{
    QString title = QFileInfo(fileName).completeBaseName();
    title.replace(u'-', u' ');
    title.replace(u'_', u' ');
    return title;
}

UserScript ScriptHeader::script(const QString& path, const QByteArray& head)
{
    const QString text = QString::fromUtf8(head.left(bytesRead));
    const QList<Field> all = fields(text);
    const QHash<QString, QString> found = values(all);

    UserScript script;
    script.path = path;
    script.title = found.value(QStringLiteral("title"), defaultTitle(QFileInfo(path).fileName()));
    if (const QString summary = found.value(QStringLiteral("description")); !summary.isEmpty())
        script.summary = summary;
    for (const QString& piece : found.value(QStringLiteral("keywords")).split(u',')) {
        if (const QStringView keyword = trimmedHorizontally(piece); !keyword.isEmpty())
            script.keywords.append(keyword.toString());
    }
    script.arguments = arguments(all);
    for (const Field& field : all)
        script.isFilter = script.isFilter || field.first == u"filter";
    if (const QList<QStringView> words = splitOnce(found.value(QStringLiteral("keyword"))); !words.isEmpty())
        script.keyword = words.first().toString().toLower();
    if (found.contains(QStringLiteral("action"))) {
        if (const auto action = ScriptFilterAction::fromHeader(found.value(QStringLiteral("action"))))
            script.filterAction = *action;
        else
            script.actionProblem = ScriptFilterAction::problem.toString();
    }
    return script;
}

} // namespace Features::Scripts
