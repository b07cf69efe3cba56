#pragma once

#include <QSet>
#include <QString>

namespace Shell {
class Contributions;
}

namespace Features::Automation {

// Every word a keyword rule may not take: the always reserved ones and the
// words other features reserve (the palette's, the timers', the scripts'
// keywords), read afresh each time. GUI thread.
class AutomationReservedWords {
public:
    explicit AutomationReservedWords(const Shell::Contributions& contributions);

    QSet<QString> words() const;

private:
    const Shell::Contributions& m_contributions;
};

} // namespace Features::Automation
