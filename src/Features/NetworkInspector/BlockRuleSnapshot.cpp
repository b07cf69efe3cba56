#include "Features/NetworkInspector/BlockRuleSnapshot.h"

#include <algorithm>

namespace Features::NetworkInspector {

void BlockRuleSnapshot::set(const QList<BlockRule>& rules)
{
    std::lock_guard lock(m_lock);
    m_rules = rules;
}

std::optional<QString> BlockRuleSnapshot::firstMatch(const QString& host, const std::optional<QString>& path,
                                                     const std::optional<QString>& processName) const
{
    std::lock_guard lock(m_lock);
    for (const BlockRule& rule : m_rules) {
        if (rule.matches(host, path, processName))
            return rule.summary();
    }
    return std::nullopt;
}

bool BlockRuleSnapshot::hasAppRules() const
{
    std::lock_guard lock(m_lock);
    return std::any_of(m_rules.cbegin(), m_rules.cend(),
                       [](const BlockRule& rule) { return rule.isEnabled && rule.app && !rule.app->isEmpty(); });
}

} // namespace Features::NetworkInspector
