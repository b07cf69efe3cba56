#include "Features/Automation/AutomationReservedWords.h"

#include "Features/Automation/AutomationKeyword.h"
#include "Features/Scripts/ScriptLibrary.h"
#include "Features/Scripts/UserScript.h"

namespace Features::Automation {

AutomationReservedWords::AutomationReservedWords(QList<Words> lent, QString scriptsFolder, Clock now)
    : m_lent(std::move(lent))
    , m_scriptsFolder(std::move(scriptsFolder))
    , m_now(now ? std::move(now) : Clock([] { return QDateTime::currentDateTimeUtc(); }))
{
}

QSet<QString> AutomationReservedWords::words()
{
    QSet<QString> words = AutomationKeyword::alwaysReserved();
    for (const Words& lent : m_lent)
        if (lent)
            words.unite(lent());
    words.unite(scriptKeywords());
    return words;
}

QSet<QString> AutomationReservedWords::scriptKeywords()
{
    const QDateTime now = m_now();
    if (m_scriptKeywords) {
        const qint64 age = m_scriptKeywords->first.msecsTo(now);
        if (age >= 0 && age < scriptKeywordsLifeMs)
            return m_scriptKeywords->second;
    }
    QSet<QString> keywords;
    if (!m_scriptsFolder.isEmpty())
        for (const Scripts::UserScript& script : Scripts::ScriptLibrary::scripts(m_scriptsFolder))
            if (script.keyword)
                keywords.insert(*script.keyword);
    m_scriptKeywords = std::pair(now, keywords);
    return keywords;
}

} // namespace Features::Automation
