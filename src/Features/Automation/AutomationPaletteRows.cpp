#include "Features/Automation/AutomationPaletteRows.h"

#include "Features/Automation/Rules/AutomationKeyword.h"
#include "Shell/Controls/Control.h"
#include "Shell/Palette/PaletteActionIDs.h"

namespace Features::Automation {

namespace {

QString automationRuleTitle(const AutomationRule& rule)
{
    return QStringLiteral("Run ") + (rule.name.isEmpty() ? QStringLiteral("untitled rule") : rule.name);
}

QString automationRuleID(const AutomationRule& rule)
{
    return rule.id.toString(QUuid::WithoutBraces).toUpper();
}

} // namespace

bool AutomationPaletteRows::pastesResult(const AutomationRule& rule)
{
    const auto pastes = [](const QList<AutomationAction>& steps) {
        for (const AutomationAction& step : steps)
            if (step.kind() == AutomationAction::Kind::pasteResult)
                return true;
        return false;
    };
    return pastes(rule.actions) || pastes(rule.otherwiseActions);
}

std::optional<QList<Shell::Action>> AutomationPaletteRows::keywordRows(
    const QString& query, int top, const QList<std::pair<QString, AutomationRule>>& keywordRules,
    const std::function<void(const AutomationRule&, const QString& text)>& run)
{
    for (const auto& [keyword, rule] : keywordRules) {
        const std::optional<QString> text = AutomationKeyword::textAfter(keyword, query);
        if (!text)
            continue;
        return QList<Shell::Action>{Shell::ActionFields{
            .id = QStringLiteral("automation.keyword.") + automationRuleID(rule),
            .title = automationRuleTitle(rule),
            .symbol = QStringLiteral("wand.and.stars"),
            .group = QStringLiteral("Automation"),
            .run = [run, rule = rule, text = *text] {
                if (run)
                    run(rule, text);
            },
            .subtitle = text->isEmpty()
                            ? QStringLiteral("Type after ") + keyword + QStringLiteral(" to hand the rule some text")
                            : *text,
            .needsFrontmostApp = pastesResult(rule),
            .remembers = false,
            .scoreOffset = top,
        }};
    }
    return std::nullopt;
}

QList<Shell::Action> AutomationPaletteRows::launcherRows(const Launcher& launcher)
{
    QList<Shell::Action> rows;
    rows.append(Shell::ActionFields{
        .id = QString::fromLatin1(Shell::PaletteActionIDs::automationOpen),
        .title = QStringLiteral("Open Automation"),
        .symbol = QStringLiteral("wand.and.stars"),
        .group = QStringLiteral("Windows"),
        .run = [open = launcher.open] {
            if (open)
                open();
        },
        .subtitle = QStringLiteral("Rules: when something happens, do something"),
        .keywords = {QStringLiteral("rules"), QStringLiteral("triggers"), QStringLiteral("automate"),
                     QStringLiteral("workflow"), QStringLiteral("workspace"), QStringLiteral("when")},
        .supersedes = {Shell::Control::paletteRowID(QStringLiteral("automation"))},
    });
    if (launcher.isPaused)
        rows.append(Shell::ActionFields{
            .id = QStringLiteral("automation.resume"),
            .title = QStringLiteral("Resume automation"),
            .symbol = QStringLiteral("play.circle"),
            .group = QStringLiteral("Automation"),
            .run = [resume = launcher.resume] {
                if (resume)
                    resume();
            },
            .subtitle = QStringLiteral("Paused after too many runs in a minute"),
            .keywords = {QStringLiteral("rules"), QStringLiteral("unpause")},
        });
    for (const AutomationRule& rule : launcher.rules) {
        if (rule.problem(launcher.rules))
            continue;
        QStringList summaries;
        for (const AutomationAction& step : rule.actions)
            summaries.append(step.summary());
        rows.append(Shell::ActionFields{
            .id = QStringLiteral("automation.run.") + automationRuleID(rule),
            .title = automationRuleTitle(rule),
            .symbol = QStringLiteral("wand.and.stars"),
            .group = QStringLiteral("Automation"),
            .run = [fire = launcher.fire, rule] {
                if (fire)
                    fire(rule);
            },
            .subtitle = summaries.join(QStringLiteral(", ")),
            .keywords = {QStringLiteral("rule"), QStringLiteral("workspace"), QStringLiteral("automation"),
                         rule.name.toLower()},
            .needsFrontmostApp = pastesResult(rule),
            .isSearchOnly = rule.trigger.kind() != AutomationTrigger::Kind::manual,
        });
    }
    return rows;
}

} // namespace Features::Automation
