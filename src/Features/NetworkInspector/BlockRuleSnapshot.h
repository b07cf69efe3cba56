#pragma once

#include "Features/NetworkInspector/BlockRule.h"

#include <QList>

#include <mutex>
#include <optional>

namespace Features::NetworkInspector {

// The rules in force as the proxy reads them: written on the GUI thread,
// read on the proxy's, the lock held only for the copy or the walk.
class BlockRuleSnapshot {
public:
    void set(const QList<BlockRule>& rules);
    // The summary of the first rule in order that matches; later rules are not asked.
    std::optional<QString> firstMatch(const QString& host, const std::optional<QString>& path,
                                      const std::optional<QString>& processName) const;
    // Some enabled rule names an app, so requests wait for their program's name.
    bool hasAppRules() const;

private:
    mutable std::mutex m_lock;
    QList<BlockRule> m_rules;
};

} // namespace Features::NetworkInspector
