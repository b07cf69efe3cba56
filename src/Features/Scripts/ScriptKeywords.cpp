#include "Features/Scripts/ScriptKeywords.h"

#include "Features/Scripts/ScriptLibrary.h"
#include "Features/Scripts/UserScript.h"

namespace Features::Scripts {

ScriptKeywords::ScriptKeywords(QString folder, Clock now)
    : m_folder(std::move(folder))
    , m_now(now ? std::move(now) : Clock([] { return QDateTime::currentDateTimeUtc(); }))
{
}

QSet<QString> ScriptKeywords::keywords()
{
    const QDateTime now = m_now();
    if (m_read) {
        const qint64 age = m_read->first.msecsTo(now);
        if (age >= 0 && age < lifeMs)
            return m_read->second;
    }
    QSet<QString> keywords;
    if (!m_folder.isEmpty())
        for (const UserScript& script : ScriptLibrary::scripts(m_folder))
            if (script.keyword)
                keywords.insert(*script.keyword);
    m_read = std::pair(now, keywords);
    return keywords;
}

} // namespace Features::Scripts
