#include "Features/Automation/UI/AutomationRuleEditor.h"

#include "Features/Automation/UI/AutomationActionEditor.h"
#include "Features/Automation/UI/AutomationConditionEditor.h"
#include "Features/Automation/UI/AutomationPickerWidgets.h"
#include "Features/Automation/UI/AutomationTriggerEditor.h"
#include "UI/Kit/PageHeading.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace Features::Automation {

namespace {

QFrame* automationEditorRow()
{
    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setAutoFillBackground(true);
    frame->setBackgroundRole(QPalette::AlternateBase);
    return frame;
}

QToolButton* automationEditorIconButton(const QString& symbol, const QString& help, const QString& label)
{
    auto* button = new QToolButton;
    button->setIcon(UI::Symbols::icon(symbol));
    button->setToolTip(help);
    button->setAccessibleName(label);
    button->setAutoRaise(true);
    return button;
}

const QString automationEditorWarningStyle = QStringLiteral("color: #d97706;");

// A style sheet set again, even unchanged, polishes the label anew and lays
// out the editor around it; a keystroke must not.
void automationEditorWarn(QLabel* label, bool warning)
{
    const QString style = warning ? automationEditorWarningStyle : QString();
    if (label->styleSheet() != style)
        label->setStyleSheet(style);
}

} // namespace

AutomationRuleEditor::AutomationRuleEditor(AutomationRuleEditorModel& model, AutomationEditorSources sources,
                                           std::function<void()> onDelete, QWidget* parent)
    : QWidget(parent), m_model(model), m_sources(std::move(sources))
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    m_content = new QVBoxLayout(content);
    m_content->setContentsMargins(20, 20, 20, 20);
    m_content->setSpacing(20);

    m_name = new QLineEdit(m_model.rule().name);
    m_name->setPlaceholderText(QStringLiteral("Name"));
    m_name->setFrame(false);
    UI::TextStyle::setPixelSize(m_name, 18, QFont::DemiBold);
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& name) {
        m_model.setName(name);
        refresh();
    });
    m_content->addWidget(m_name);

    auto* statusRow = new QHBoxLayout;
    m_status = AutomationPickerWidgets::text(QString());
    m_switchOn = new QPushButton(QStringLiteral("Switch on"));
    connect(m_switchOn, &QPushButton::clicked, this, [this] {
        m_model.switchOn();
        refresh();
    });
    statusRow->addWidget(m_status, 1);
    statusRow->addWidget(m_switchOn);
    m_content->addLayout(statusRow);

    m_sections = makeSections();
    m_content->addWidget(m_sections);
    m_content->addStretch();
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    outer->addWidget(divider);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(12, 12, 12, 12);
    m_delete = new QPushButton(QStringLiteral("Delete"));
    connect(m_delete, &QPushButton::clicked, this, [onDelete = std::move(onDelete)] {
        if (onDelete)
            onDelete();
    });
    bar->addWidget(m_delete);
    bar->addStretch();
    QLabel* runNote = AutomationPickerWidgets::text(QStringLiteral("Run now ignores the trigger and conditions"));
    runNote->setWordWrap(false);
    bar->addWidget(runNote);
    m_runNow = new QPushButton(QStringLiteral("Run Now"));
    connect(m_runNow, &QPushButton::clicked, this, [this] { m_model.runNow(); });
    bar->addWidget(m_runNow);
    outer->addLayout(bar);
    refresh();
}

void AutomationRuleEditor::refresh()
{
    const AutomationRuleEditorModel::Status status = m_model.status();
    using Kind = AutomationRuleEditorModel::Status::Kind;
    m_status->setVisible(status.kind != Kind::none);
    m_status->setText(status.text);
    automationEditorWarn(m_status, status.kind == Kind::problem);
    m_switchOn->setVisible(status.kind == Kind::ready);
    m_runNow->setEnabled(m_model.canRunNow());
    if (m_triggerNote) {
        const std::optional<AutomationRuleEditorModel::Note> note = m_model.triggerNote();
        m_triggerNote->setVisible(note.has_value());
        m_triggerNote->setText(note ? note->text : QString());
        automationEditorWarn(m_triggerNote, note && note->isWarning);
    }
}

void AutomationRuleEditor::rebuild()
{
    m_rebuildPlanned = false;
    QWidget* fresh = makeSections();
    delete m_content->replaceWidget(m_sections, fresh);
    // Never inside a signal of the old sections' controls: `edited` plans this.
    delete m_sections;
    m_sections = fresh;
    refresh();
}

// A control that changed the shape of its section is still in its own
// signal: its section goes once that returns.
void AutomationRuleEditor::edited(bool rebuildSections)
{
    refresh();
    if (!rebuildSections || m_rebuildPlanned)
        return;
    m_rebuildPlanned = true;
    QTimer::singleShot(0, this, [this] { rebuild(); });
}

QWidget* AutomationRuleEditor::makeSections()
{
    using StepList = AutomationRuleEditorModel::StepList;
    auto* sections = new QWidget;
    auto* column = new QVBoxLayout(sections);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    const auto section = [column](const QString& title) {
        auto* box = new QVBoxLayout;
        box->setSpacing(8);
        box->addWidget(new UI::PageHeading(title));
        column->addLayout(box);
        return box;
    };

    QVBoxLayout* when = section(QStringLiteral("When"));
    auto* kinds = new QComboBox;
    for (AutomationTrigger::Kind kind : AutomationTrigger::allKinds())
        kinds->addItem(AutomationTrigger::title(kind), int(kind));
    kinds->setCurrentIndex(kinds->findData(int(m_model.rule().trigger.kind())));
    kinds->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(kinds, &QComboBox::activated, this, [this, kinds](int index) {
        m_model.pickTriggerKind(AutomationTrigger::Kind(kinds->itemData(index).toInt()));
        edited(true);
    });
    when->addWidget(kinds);
    when->addWidget(new AutomationTriggerEditor(m_model.rule().trigger, m_sources,
                                                [this](const AutomationTrigger& trigger, bool rebuildSections) {
                                                    if (trigger.kind() != m_model.rule().trigger.kind())
                                                        return;
                                                    m_model.setTrigger(trigger);
                                                    edited(rebuildSections);
                                                }));
    m_triggerNote = AutomationPickerWidgets::text(QString());
    when->addWidget(m_triggerNote);

    QVBoxLayout* onlyIf = section(QStringLiteral("Only if"));
    if (m_model.rule().conditions.isEmpty())
        onlyIf->addWidget(AutomationPickerWidgets::text(QStringLiteral("No conditions. It runs whenever the trigger happens.")));
    for (int position = 0; position < m_model.rule().conditions.size(); ++position) {
        QFrame* frame = automationEditorRow();
        auto* row = new QHBoxLayout(frame);
        row->setContentsMargins(10, 10, 10, 10);
        row->addWidget(new AutomationConditionEditor(m_model.condition(position), m_sources,
                                                     [this, position](const AutomationCondition& condition, bool again) {
                                                         if (m_model.condition(position).kind() != condition.kind())
                                                             return;
                                                         m_model.setCondition(position, condition);
                                                         edited(again);
                                                     }),
                       0, Qt::AlignTop);
        row->addStretch();
        QToolButton* remove = automationEditorIconButton(QStringLiteral("minus.circle"), QStringLiteral("Remove"),
                                                         QStringLiteral("Remove"));
        connect(remove, &QToolButton::clicked, this, [this, position] {
            m_model.removeCondition(position);
            edited(true);
        });
        row->addWidget(remove, 0, Qt::AlignTop);
        onlyIf->addWidget(frame);
    }
    auto* addCondition = new QToolButton;
    addCondition->setText(QStringLiteral("Add a condition"));
    addCondition->setPopupMode(QToolButton::InstantPopup);
    auto* conditionMenu = new QMenu(addCondition);
    for (const AutomationRuleEditorModel::AddConditionItem& item : AutomationRuleEditorModel::addConditionMenu())
        connect(conditionMenu->addAction(item.title), &QAction::triggered, this, [this, kind = item.kind] {
            m_model.addCondition(kind);
            edited(true);
        });
    addCondition->setMenu(conditionMenu);
    onlyIf->addWidget(addCondition, 0, Qt::AlignLeft);

    section(QStringLiteral("Do"))->addWidget(makeStepList(StepList::actions, QStringLiteral("Nothing yet.")));

    if (m_model.showsOtherwise()) {
        QVBoxLayout* otherwise = section(QStringLiteral("Otherwise"));
        otherwise->addWidget(AutomationPickerWidgets::text(QStringLiteral(
            "Runs instead when a condition is known to be false. When a condition cannot be read, neither list runs.")));
        if (m_model.otherwiseNeverRuns()) {
            QLabel* warning = AutomationPickerWidgets::text(QStringLiteral("With no conditions these steps never run."), false);
            warning->setStyleSheet(automationEditorWarningStyle);
            otherwise->addWidget(warning);
        }
        otherwise->addWidget(
            makeStepList(StepList::otherwise, QStringLiteral("Nothing. A failed condition just stops the rule.")));
    }
    return sections;
}

QWidget* AutomationRuleEditor::makeStepList(AutomationRuleEditorModel::StepList list, const QString& emptyText)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    const QList<AutomationAction>& steps = m_model.steps(list);
    if (steps.isEmpty())
        column->addWidget(AutomationPickerWidgets::text(emptyText));
    for (int position = 0; position < steps.size(); ++position) {
        QFrame* frame = automationEditorRow();
        auto* row = new QHBoxLayout(frame);
        row->setContentsMargins(10, 10, 10, 10);
        row->setSpacing(8);
        QLabel* number = AutomationPickerWidgets::text(QString::number(position + 1));
        number->setFixedWidth(16);
        row->addWidget(number, 0, Qt::AlignTop);
        row->addWidget(new AutomationActionEditor(m_model.step(list, position), m_sources,
                                                  [this, list, position](const AutomationAction& step, bool again) {
                                                      if (m_model.step(list, position).kind() != step.kind())
                                                          return;
                                                      m_model.setStep(list, position, step);
                                                      edited(again);
                                                  }),
                       0, Qt::AlignTop);
        row->addStretch();
        auto* moves = new QVBoxLayout;
        moves->setSpacing(4);
        const QString ordinal = QString::number(position + 1);
        QToolButton* up = automationEditorIconButton(QStringLiteral("chevron.up"), QStringLiteral("Move up"),
                                                     QStringLiteral("Move step ") + ordinal + QStringLiteral(" up"));
        QToolButton* down = automationEditorIconButton(QStringLiteral("chevron.down"), QStringLiteral("Move down"),
                                                       QStringLiteral("Move step ") + ordinal + QStringLiteral(" down"));
        up->setEnabled(position > 0);
        down->setEnabled(position + 1 < steps.size());
        connect(up, &QToolButton::clicked, this, [this, list, position] {
            m_model.moveStep(list, position, -1);
            edited(true);
        });
        connect(down, &QToolButton::clicked, this, [this, list, position] {
            m_model.moveStep(list, position, 1);
            edited(true);
        });
        moves->addWidget(up);
        moves->addWidget(down);
        row->addLayout(moves);
        QToolButton* remove = automationEditorIconButton(QStringLiteral("minus.circle"), QStringLiteral("Remove"),
                                                         QStringLiteral("Remove"));
        connect(remove, &QToolButton::clicked, this, [this, list, position] {
            m_model.removeStep(list, position);
            edited(true);
        });
        row->addWidget(remove, 0, Qt::AlignTop);
        column->addWidget(frame);
    }
    auto* add = new QToolButton;
    add->setText(QStringLiteral("Add an action"));
    add->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(add);
    QString section;
    for (const AutomationRuleEditorModel::AddStepItem& item : AutomationRuleEditorModel::addStepMenu()) {
        if (item.section != section) {
            section = item.section;
            menu->addSection(section);
        }
        connect(menu->addAction(item.title), &QAction::triggered, this, [this, list, kind = item.kind] {
            m_model.addStep(list, kind);
            edited(true);
        });
    }
    add->setMenu(menu);
    column->addWidget(add, 0, Qt::AlignLeft);
    return box;
}

} // namespace Features::Automation
