#pragma once

#include <QDateTime>
#include <QString>

namespace Features::Servers {

class ShareRules {
public:
    // "under a minute left", "12m left", "1h left", "1h 30m left".
    static QString timeLeft(const QDateTime& until, const QDateTime& now);
};

} // namespace Features::Servers
