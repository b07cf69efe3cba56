#pragma once

#include <QDateTime>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace Features::Automation {

// Every word a keyword rule may not take: the always reserved ones, the
// words other features lend (the palette's, the timers'), and the keywords
// the person's scripts declare. The scripts folder, the one costly part, is
// read at most every two seconds. GUI thread.
class AutomationReservedWords {
public:
    using Words = std::function<QSet<QString>()>;
    using Clock = std::function<QDateTime()>;

    static constexpr qint64 scriptKeywordsLifeMs = 2000;

    AutomationReservedWords(QList<Words> lent, QString scriptsFolder, Clock now = {});

    QSet<QString> words();
    // As the scripts write them.
    QSet<QString> scriptKeywords();

private:
    QList<Words> m_lent;
    QString m_scriptsFolder;
    Clock m_now;
    std::optional<std::pair<QDateTime, QSet<QString>>> m_scriptKeywords;
};

} // namespace Features::Automation
