#pragma once

#include "Features/Automation/Rules/AutomationRule.h"
#include "Shell/Palette/Action.h"

#include <QList>

#include <functional>
#include <optional>

namespace Features::Automation {

// The automation rows of the palette: the keyword row a typed query offers,
// and the launcher's rows (the page, resuming after a pause, each sound rule
// run by hand). Rows keep a copy of their rule: an edit made afterwards
// changes only the next build.
class AutomationPaletteRows {
public:
    // Whether the rule's steps or otherwise steps paste its result, so the
    // app in front must be given back before it runs.
    static bool pastesResult(const AutomationRule& rule);

    // The row for the first keyword rule the query starts with; nothing when
    // none does.
    static std::optional<QList<Shell::Action>> keywordRows(
        const QString& query, int top, const QList<std::pair<QString, AutomationRule>>& keywordRules,
        const std::function<void(const AutomationRule&, const QString& text)>& run);

    struct Launcher {
        QList<AutomationRule> rules = {};
        bool isPaused = false;
        std::function<void()> open = {};
        std::function<void()> resume = {};
        std::function<void(const AutomationRule&)> fire = {};
    };
    static QList<Shell::Action> launcherRows(const Launcher& launcher);
};

} // namespace Features::Automation
