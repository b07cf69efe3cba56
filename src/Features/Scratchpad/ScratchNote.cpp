#include "Features/Scratchpad/ScratchNote.h"

#include "Base/Text/Graphemes.h"
#include "Base/Text/ReferenceDate.h"
#include "Base/Text/TextLines.h"

namespace Features::Scratchpad {

namespace {

constexpr int longestTitle = 40;

bool isMarkdownLead(QChar c)
{
    return c == u'#' || c == u' ' || c == u'-' || c == u'*' || c == u'>';
}

std::optional<QUuid> canonicalUuid(const QJsonValue& value)
{
    const QString text = value.toString();
    if (!value.isString() || text.size() != 36)
        return std::nullopt;
    const QUuid id = QUuid::fromString(text);
    if (id.toString(QUuid::WithoutBraces).compare(text, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return id;
}

} // namespace

ScratchNote ScratchNote::blank(const QDateTime& now)
{
    return ScratchNote{QUuid::createUuid(), QString(), now};
}

QString ScratchNote::title() const
{
    const QString firstLine = Base::TextLines::firstWithText(text);
    QStringView line = firstLine;
    while (!line.isEmpty() && isMarkdownLead(line.front()))
        line = line.sliced(1);
    const QString stripped = Base::TextLines::trimmedOfHorizontalSpace(line);
    if (stripped.isEmpty())
        return QStringLiteral("Untitled");
    return Base::Graphemes::first(stripped, longestTitle);
}

QString ScratchNote::exportFileName() const
{
    return title().replace(u'/', u'-') + QStringLiteral(".md");
}

bool ScratchNote::isBlank() const
{
    return text.trimmed().isEmpty();
}

QJsonObject ScratchNote::toJson() const
{
    return QJsonObject{
        {QStringLiteral("id"), id.toString(QUuid::WithoutBraces).toUpper()},
        {QStringLiteral("text"), text},
        {QStringLiteral("modified"), Base::ReferenceDate::secondsSince(modified)},
    };
}

std::optional<ScratchNote> ScratchNote::fromJson(const QJsonObject& object)
{
    const std::optional<QUuid> id = canonicalUuid(object.value(QStringLiteral("id")));
    const QJsonValue text = object.value(QStringLiteral("text"));
    const QJsonValue modified = object.value(QStringLiteral("modified"));
    if (!id || !text.isString() || !modified.isDouble())
        return std::nullopt;
    const std::optional<QDateTime> date = Base::ReferenceDate::fromSeconds(modified.toDouble());
    if (!date)
        return std::nullopt;
    return ScratchNote{*id, text.toString(), *date};
}

} // namespace Features::Scratchpad
