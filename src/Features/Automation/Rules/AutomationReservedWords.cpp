#include "Features/Automation/Rules/AutomationReservedWords.h"

#include "Features/Automation/Rules/AutomationKeyword.h"
#include "Shell/Contributions.h"

namespace Features::Automation {

AutomationReservedWords::AutomationReservedWords(const Shell::Contributions& contributions)
    : m_contributions(contributions)
{
}

QSet<QString> AutomationReservedWords::words() const
{
    QSet<QString> words = AutomationKeyword::alwaysReserved();
    for (const Shell::Contributions::ReservedWords& reserved : m_contributions.reservedWords())
        if (reserved.words)
            words.unite(reserved.words());
    return words;
}

} // namespace Features::Automation
