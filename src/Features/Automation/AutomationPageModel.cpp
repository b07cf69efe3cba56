#include "Features/Automation/AutomationPageModel.h"

#include "Features/Automation/Running/AutomationEngine.h"
#include "Features/Automation/AutomationRuleEditorModel.h"

namespace Features::Automation {

AutomationPageModel::AutomationPageModel(AutomationEngine& engine, QObject* parent) : QObject(parent), m_engine(engine)
{
    // A rule deleted elsewhere takes its editor with it.
    connect(&engine, &AutomationEngine::rulesChanged, this, [this] { settleEditor(); });
}

AutomationPageModel::~AutomationPageModel() = default;

AutomationPageModel::Row AutomationPageModel::row(const AutomationRule& rule) const
{
    return Row{
        rule.id,
        rule.name.isEmpty() ? QStringLiteral("Untitled") : rule.name,
        rule.trigger.summary(),
        rule.isEnabled,
        !m_showingActivity && m_selection == rule.id,
        rule.problem(m_engine.rules()),
    };
}

QList<AutomationPageModel::Row> AutomationPageModel::rows() const
{
    QList<Row> rows;
    rows.reserve(m_engine.rules().size());
    for (const AutomationRule& rule : m_engine.rules())
        rows.append(row(rule));
    return rows;
}

AutomationPageModel::Notice AutomationPageModel::notice() const
{
    if (const std::optional<QString>& reason = m_engine.pauseReason())
        return {Notice::Kind::paused, *reason};
    if (!m_engine.isEnabled())
        return {Notice::Kind::off, QStringLiteral("Automation is off. No rule runs until it is switched back on.")};
    return {};
}

bool AutomationPageModel::isEnabled() const
{
    return m_engine.isEnabled();
}

void AutomationPageModel::setEnabled(bool on)
{
    m_engine.setEnabled(on);
}

void AutomationPageModel::resume()
{
    m_engine.resume();
}

QString AutomationPageModel::emptyTitle() const
{
    return m_engine.rules().isEmpty() ? QStringLiteral("No rules yet") : QStringLiteral("Choose a rule");
}

void AutomationPageModel::select(const QUuid& id)
{
    m_selection = id;
    m_showingActivity = false;
    settleEditor();
    emit detailChanged();
}

void AutomationPageModel::showActivity()
{
    if (m_showingActivity)
        return;
    m_showingActivity = true;
    settleEditor();
    emit detailChanged();
}

void AutomationPageModel::setRuleEnabled(const QUuid& id, bool on)
{
    for (const AutomationRule& rule : m_engine.rules()) {
        if (rule.id != id)
            continue;
        AutomationRule copy = rule;
        copy.isEnabled = on;
        // The open editor's copy follows, or its next edit would undo this.
        if (m_editor && m_editor->rule().id == id)
            m_editor->takeEnabled(on);
        m_engine.update(copy);
        return;
    }
}

QList<AutomationPageModel::AddItem> AutomationPageModel::addMenu()
{
    QList<AddItem> items{{QStringLiteral("Blank Rule"), std::nullopt}};
    for (AutomationTemplate::Case templateCase : AutomationTemplate::allCases())
        items.append({AutomationTemplate::title(templateCase), templateCase});
    return items;
}

void AutomationPageModel::add(const AddItem& item)
{
    if (item.templateCase)
        addTemplate(*item.templateCase);
    else
        addBlank();
}

void AutomationPageModel::addBlank()
{
    AutomationRule rule;
    rule.id = QUuid::createUuid();
    rule.name = QStringLiteral("New rule");
    rule.trigger = AutomationTrigger::Manual{};
    addRule(std::move(rule));
    emit detailChanged();
}

void AutomationPageModel::addTemplate(AutomationTemplate::Case templateCase)
{
    for (AutomationRule rule : AutomationTemplate::rules(templateCase))
        addRule(std::move(rule));
    emit detailChanged();
}

void AutomationPageModel::addRule(AutomationRule rule)
{
    rule.isEnabled = false;
    m_engine.add(rule);
    m_selection = rule.id;
    m_showingActivity = false;
    settleEditor();
}

void AutomationPageModel::requestDelete()
{
    m_confirmingDelete = true;
    emit confirmingDeleteChanged();
}

void AutomationPageModel::confirmDelete()
{
    m_confirmingDelete = false;
    emit confirmingDeleteChanged();
    for (const AutomationRule& rule : m_engine.rules()) {
        if (m_selection != rule.id)
            continue;
        m_engine.remove(rule);
        m_selection = m_engine.rules().isEmpty() ? std::nullopt : std::optional(m_engine.rules().constFirst().id);
        settleEditor();
        emit detailChanged();
        return;
    }
}

void AutomationPageModel::cancelDelete()
{
    m_confirmingDelete = false;
    emit confirmingDeleteChanged();
}

// One editor per shown rule, made from the stored rule when it comes into
// view; a change of editor is told at once, before anything else runs.
void AutomationPageModel::settleEditor()
{
    const AutomationRule* shown = nullptr;
    if (!m_showingActivity && m_selection) {
        for (const AutomationRule& rule : m_engine.rules())
            if (rule.id == *m_selection)
                shown = &rule;
    }
    if (!shown) {
        if (m_editor) {
            m_editor.reset();
            emit detailChanged();
        }
        return;
    }
    if (m_editor && m_editor->rule().id == shown->id)
        return;
    m_editor = std::make_unique<AutomationRuleEditorModel>(m_engine, *shown);
    // Views of the old editor go at once.
    emit detailChanged();
}

} // namespace Features::Automation
