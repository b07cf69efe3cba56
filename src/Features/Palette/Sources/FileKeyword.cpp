#include "Features/Palette/Sources/FileKeyword.h"

#include "Core/FileSearch/FileSearch.h"

#include <QRegularExpression>

namespace Features::Palette {

std::optional<FileKeyword> FileKeyword::parse(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == QLatin1Char(' '))
        ++start;
    qsizetype end = start;
    while (end < text.size() && !text.at(end).isSpace())
        ++end;
    const QString keyword = text.mid(start, end - start).toLower();
    const bool isTagWord = keyword == QLatin1String("tags") || keyword == QLatin1String("tag");
    if (end == text.size())
        return isTagWord ? std::optional(FileKeyword(Kind::tags, {})) : std::nullopt;

    const QString argument = Core::FileSearch::sanitised(text.mid(end));
    if (isTagWord)
        return argument.isEmpty() ? FileKeyword(Kind::tags, {}) : FileKeyword(Kind::tagged, argument);
    if (argument.size() < 2)
        return std::nullopt;
    if (keyword == QLatin1String("open"))
        return FileKeyword(Kind::open, argument);
    if (keyword == QLatin1String("find"))
        return FileKeyword(Kind::find, argument);
    if (keyword == QLatin1String("in"))
        return FileKeyword(Kind::contents, argument);
    return std::nullopt;
}

Platform::MetadataQuery FileKeyword::metadataQuery(const QString& home) const
{
    using Query = Platform::MetadataQuery;
    Query query;
    query.scope = home;
    query.wantsLastUse = m_kind != Kind::tags;
    switch (m_kind) {
    case Kind::open:
    case Kind::find:
        query.kind = Query::Kind::name;
        query.text = m_payload;
        query.excludesApplications = true;
        break;
    case Kind::contents:
        query.kind = Query::Kind::contents;
        query.words = m_payload.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        break;
    case Kind::tagged:
        query.kind = Query::Kind::tagged;
        query.text = m_payload;
        break;
    case Kind::tags:
        query.kind = Query::Kind::tags;
        break;
    }
    return query;
}

} // namespace Features::Palette
