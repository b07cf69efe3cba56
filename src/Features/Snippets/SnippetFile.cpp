#include "Features/Snippets/SnippetFile.h"

#include "Core/Settings/JsonRecords.h"
#include "Features/Snippets/Snippet.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace Features::Snippets {

QByteArray SnippetFile::encode(const QList<Snippet>& snippets)
{
    QJsonArray array;
    for (const Snippet& snippet : snippets)
        array.append(snippet.toJson());
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

Base::Result<QList<Snippet>> SnippetFile::decode(const QByteArray& bytes)
{
    return Core::JsonRecords::decodeList<Snippet>(bytes);
}

} // namespace Features::Snippets
