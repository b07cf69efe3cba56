#include "Features/Docker/DockerQuery.h"

#include <QStringList>

#include <algorithm>

namespace Features::Docker {

namespace {

QStringView trimmedOfSpacesAndTabs(QStringView text)
{
    const auto blank = [](QChar character) { return character == u' ' || character == u'\t'; };
    while (!text.isEmpty() && blank(text.front()))
        text = text.mid(1);
    while (!text.isEmpty() && blank(text.back()))
        text.chop(1);
    return text;
}

} // namespace

std::optional<QString> DockerQuery::filter(const QString& query)
{
    const QString lowered = trimmedOfSpacesAndTabs(query).toString().toLower();
    static constexpr QStringView keyword = u"docker";
    if (!lowered.startsWith(keyword))
        return std::nullopt;
    const QStringView rest = QStringView(lowered).mid(keyword.size());
    if (!rest.isEmpty() && rest.front() != u' ')
        return std::nullopt;
    return trimmedOfSpacesAndTabs(rest).toString();
}

QList<DockerContainer> DockerQuery::matching(const QList<DockerContainer>& containers, const QString& filter)
{
    const QStringList words = filter.toLower().split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty())
        return containers;
    QList<DockerContainer> kept;
    for (const DockerContainer& container : containers) {
        const QString text = (container.name + u' ' + container.image + u' ' + container.project.value_or(QString())).toLower();
        if (std::all_of(words.cbegin(), words.cend(), [&text](const QString& word) { return text.contains(word); }))
            kept.append(container);
    }
    return kept;
}

} // namespace Features::Docker
