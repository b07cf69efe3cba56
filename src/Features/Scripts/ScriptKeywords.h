#pragma once

#include <QDateTime>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace Features::Scripts {

// The keywords the person's scripts declare, which no automation keyword
// may take. Reading the folder is the costly part, so a reading is kept for
// two seconds. GUI thread.
class ScriptKeywords {
public:
    using Clock = std::function<QDateTime()>;

    static constexpr qint64 lifeMs = 2000;

    explicit ScriptKeywords(QString folder, Clock now = {});

    // As the scripts write them.
    QSet<QString> keywords();

private:
    QString m_folder;
    Clock m_now;
    std::optional<std::pair<QDateTime, QSet<QString>>> m_read;
};

} // namespace Features::Scripts
