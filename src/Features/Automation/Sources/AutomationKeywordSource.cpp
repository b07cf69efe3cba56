#include "Features/Automation/Sources/AutomationKeywordSource.h"

#include "Features/Automation/Running/AutomationEngine.h"
#include "Features/Automation/AutomationPaletteRows.h"
#include "Shell/Palette/PaletteWeights.h"

namespace Features::Automation {

AutomationKeywordSource::AutomationKeywordSource(AutomationEngine& engine)
    : m_engine(engine)
{
}

std::optional<Shell::PaletteSource::Rows> AutomationKeywordSource::answer(const QString& query)
{
    const QList<AutomationEngine::KeywordRule> rules = m_engine.keywordRules();
    if (rules.isEmpty())
        return std::nullopt;
    QList<std::pair<QString, AutomationRule>> pairs;
    pairs.reserve(rules.size());
    for (const AutomationEngine::KeywordRule& rule : rules)
        pairs.append({rule.word, rule.rule});
    return AutomationPaletteRows::keywordRows(query, Shell::PaletteWeights::typedAnswer, pairs,
                                              [&engine = m_engine](const AutomationRule& rule, const QString& text) {
                                                  engine.runKeyword(rule, text);
                                              });
}

} // namespace Features::Automation
