#include "Features/Automation/UI/AutomationPage.h"

#include "Features/Automation/Running/AutomationEngine.h"
#include "Features/Automation/AutomationPageModel.h"
#include "Features/Automation/AutomationRuleEditorModel.h"
#include "Features/Automation/UI/AutomationActivityView.h"
#include "Features/Automation/UI/AutomationPickerWidgets.h"
#include "Features/Automation/UI/AutomationRuleEditor.h"
#include "UI/Kit/DeleteConfirmation.h"
#include "UI/Kit/Symbols.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace Features::Automation {

namespace {

QString automationPageRowText(const AutomationPageModel::Row& row)
{
    return row.name + u'\n' + row.summary;
}

} // namespace

AutomationPage::AutomationPage(AutomationEngine& engine, AutomationEditorSources sources, QWidget* parent)
    : QWidget(parent), m_engine(engine), m_sources(std::move(sources))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(makeSidebar());
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::VLine);
    row->addWidget(divider);
    m_detail = new QStackedWidget;
    m_empty = makeEmptyState();
    m_detail->addWidget(m_empty);
    row->addWidget(m_detail, 1);
    setEnabled(false);
}

AutomationPage::~AutomationPage()
{
    stop();
}

AutomationRuleEditor* AutomationPage::editor() const
{
    return m_editor;
}

AutomationActivityView* AutomationPage::activityView() const
{
    return m_activityView;
}

QMessageBox* AutomationPage::deleteConfirmation() const
{
    return m_confirmation;
}

QWidget* AutomationPage::makeSidebar()
{
    auto* sidebar = new QWidget;
    sidebar->setFixedWidth(270);
    sidebar->setAutoFillBackground(true);
    sidebar->setBackgroundRole(QPalette::AlternateBase);
    auto* column = new QVBoxLayout(sidebar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(14, 12, 14, 12);
    QLabel* title = AutomationPickerWidgets::text(QStringLiteral("Rules"), false);
    QFont semibold = title->font();
    semibold.setWeight(QFont::DemiBold);
    title->setFont(semibold);
    header->addWidget(title);
    header->addStretch();
    m_master = new QCheckBox;
    m_master->setToolTip(QStringLiteral("Every rule, on or off at once"));
    m_master->setAccessibleName(QStringLiteral("All rules"));
    connect(m_master, &QCheckBox::clicked, this, [this](bool on) {
        if (m_model)
            m_model->setEnabled(on);
    });
    header->addWidget(m_master);
    column->addLayout(header);

    m_notice = new QWidget;
    auto* notice = new QVBoxLayout(m_notice);
    notice->setContentsMargins(14, 0, 14, 8);
    notice->setSpacing(6);
    m_noticeTitle = new QLabel;
    m_noticeTitle->setText(QStringLiteral("Paused"));
    m_noticeTitle->setStyleSheet(QStringLiteral("color: #ea580c; font-weight: 600;"));
    notice->addWidget(m_noticeTitle);
    m_noticeText = AutomationPickerWidgets::text(QString(), true);
    notice->addWidget(m_noticeText);
    m_resume = new QPushButton(QStringLiteral("Resume"));
    connect(m_resume, &QPushButton::clicked, this, [this] {
        if (m_model)
            m_model->resume();
    });
    notice->addWidget(m_resume, 0, Qt::AlignLeft);
    column->addWidget(m_notice);

    m_list = new QListWidget;
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setUniformItemSizes(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (m_model)
            m_model->select(item->data(Qt::UserRole).toUuid());
    });
    connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!m_model || m_showingRows)
            return;
        const bool on = item->checkState() == Qt::Checked;
        m_model->setRuleEnabled(item->data(Qt::UserRole).toUuid(), on);
        if (m_editor)
            m_editor->refresh();
    });
    column->addWidget(m_list, 1);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);

    auto* footer = new QVBoxLayout;
    footer->setContentsMargins(12, 12, 12, 12);
    footer->setSpacing(6);
    m_newRule = new QToolButton;
    m_newRule->setText(QStringLiteral("New rule"));
    m_newRule->setIcon(UI::Symbols::icon(QStringLiteral("plus")));
    m_newRule->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_newRule->setPopupMode(QToolButton::InstantPopup);
    m_newRule->setAutoRaise(true);
    auto* menu = new QMenu(m_newRule);
    bool first = true;
    for (const AutomationPageModel::AddItem& item : AutomationPageModel::addMenu()) {
        connect(menu->addAction(item.title), &QAction::triggered, this, [this, item] {
            if (m_model)
                m_model->add(item);
        });
        if (first)
            menu->addSeparator();
        first = false;
    }
    m_newRule->setMenu(menu);
    footer->addWidget(m_newRule, 0, Qt::AlignLeft);
    m_activity = new QToolButton;
    m_activity->setText(QStringLiteral("Activity"));
    m_activity->setIcon(UI::Symbols::icon(QStringLiteral("list.bullet.rectangle")));
    m_activity->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_activity->setAutoRaise(true);
    m_activity->setCheckable(true);
    connect(m_activity, &QToolButton::clicked, this, [this] {
        if (m_model)
            m_model->showActivity();
        showDetail();
    });
    footer->addWidget(m_activity, 0, Qt::AlignLeft);
    column->addLayout(footer);
    return sidebar;
}

QWidget* AutomationPage::makeEmptyState()
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(30, 30, 30, 30);
    column->setSpacing(10);
    column->addStretch();
    auto* symbol = new QLabel;
    symbol->setPixmap(UI::Symbols::icon(QStringLiteral("wand.and.stars")).pixmap(28, 28));
    symbol->setAlignment(Qt::AlignCenter);
    column->addWidget(symbol);
    m_emptyTitle = AutomationPickerWidgets::text(QString(), false);
    m_emptyTitle->setAlignment(Qt::AlignCenter);
    QFont medium = m_emptyTitle->font();
    medium.setWeight(QFont::Medium);
    m_emptyTitle->setFont(medium);
    column->addWidget(m_emptyTitle);
    QLabel* message = AutomationPickerWidgets::text(
        QStringLiteral("A rule is a trigger, some conditions and some actions: when something happens, if these things "
                       "are true, do these. Start from a template under New rule."),
        true);
    message->setAlignment(Qt::AlignCenter);
    message->setFixedWidth(380);
    // A wrapped label under an alignment gets no height of its own.
    message->setMinimumHeight(message->heightForWidth(380));
    column->addWidget(message, 0, Qt::AlignHCenter);
    column->addStretch();
    return box;
}

void AutomationPage::start()
{
    if (m_model)
        return;
    m_model = std::make_unique<AutomationPageModel>(m_engine);
    AutomationPageModel& model = *m_model;
    connect(&model, &AutomationPageModel::detailChanged, this, [this] {
        showRows();
        showDetail();
    });
    connect(&model, &AutomationPageModel::confirmingDeleteChanged, this, [this] { showConfirmation(); });
    connect(&m_engine, &AutomationEngine::rulesChanged, &model, [this] {
        showRows();
        if (m_editor)
            m_editor->refresh();
        else if (m_detail->currentWidget() == m_empty)
            m_emptyTitle->setText(m_model->emptyTitle());
    });
    connect(&m_engine, &AutomationEngine::pauseChanged, &model, [this] { showNotice(); });
    connect(&m_engine, &AutomationEngine::enabledChanged, &model, [this] { showNotice(); });
    setEnabled(true);
    showNotice();
    showRows();
    showDetail();
}

void AutomationPage::stop()
{
    if (!m_model)
        return;
    if (m_confirmation)
        m_confirmation->deleteLater();
    delete m_editor;
    delete m_activityView;
    m_detail->setCurrentWidget(m_empty);
    m_model.reset();
    m_shownRules.clear();
    setEnabled(false);
}

void AutomationPage::showNotice()
{
    const AutomationPageModel::Notice notice = m_model->notice();
    using Kind = AutomationPageModel::Notice::Kind;
    m_master->setChecked(m_model->isEnabled());
    m_notice->setVisible(notice.kind != Kind::none);
    m_noticeTitle->setVisible(notice.kind == Kind::paused);
    m_resume->setVisible(notice.kind == Kind::paused);
    m_noticeText->setText(notice.text);
}

// Items are kept and changed in place while the list has the same rules,
// and only a rule that changed is described again, so a keystroke in a
// name redoes one row (the engine names it, so the others are not even
// compared). A keyword rule's problem can come from another rule's word,
// so those are always described again.
void AutomationPage::showRows()
{
    const QList<AutomationRule>& rules = m_engine.rules();
    m_showingRows = true;
    if (m_list->count() != rules.size()) {
        m_list->clear();
        m_shownRules.clear();
        for (qsizetype index = 0; index < rules.size(); ++index)
            m_list->addItem(new QListWidgetItem);
    }
    // Null when every row is to be compared.
    const QUuid changed = m_shownRules.size() == rules.size() ? m_engine.changedRule().value_or(QUuid()) : QUuid();
    int selectedRow = -1;
    for (int index = 0; index < rules.size(); ++index) {
        const AutomationRule& rule = rules.at(index);
        if (!m_model->showingActivity() && m_model->selection() == rule.id)
            selectedRow = index;
        const bool keyword = rule.trigger.kind() == AutomationTrigger::Kind::keyword;
        if (!changed.isNull() && rule.id != changed && !keyword)
            continue;
        const bool described = index < m_shownRules.size() && !keyword && m_shownRules.at(index) == rule;
        if (!described)
            showRow(m_list->item(index), m_model->row(rule));
        // Kept apart from the engine's list after the first edit, so that
        // an edit copies one rule, not all of them.
        if (!changed.isNull())
            m_shownRules[index] = rule;
    }
    if (changed.isNull())
        m_shownRules = rules;
    // Only the rows whose selection is wrong are touched.
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    QListWidgetItem* const wanted = selectedRow >= 0 ? m_list->item(selectedRow) : nullptr;
    if (selected != (wanted ? QList<QListWidgetItem*>{wanted} : QList<QListWidgetItem*>{})) {
        for (QListWidgetItem* item : selected)
            if (item != wanted)
                item->setSelected(false);
        if (wanted)
            wanted->setSelected(true);
    }
    m_showingRows = false;
}

void AutomationPage::showRow(QListWidgetItem* item, const AutomationPageModel::Row& row)
{
    const QString text = automationPageRowText(row);
    if (item->text() != text)
        item->setText(text);
    if (item->data(Qt::UserRole).toUuid() != row.id)
        item->setData(Qt::UserRole, row.id);
    const Qt::CheckState check = row.isEnabled ? Qt::Checked : Qt::Unchecked;
    if (!item->data(Qt::CheckStateRole).isValid() || item->checkState() != check)
        item->setCheckState(check);
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!row.problem)
        flags |= Qt::ItemIsUserCheckable;
    if (item->flags() != flags)
        item->setFlags(flags);
    const QString help = row.problem.value_or(QString());
    if (item->toolTip() != help)
        item->setToolTip(help);
}

void AutomationPage::showDetail()
{
    m_activity->setChecked(m_model->showingActivity());
    if (m_model->showingActivity()) {
        delete m_editor;
        if (!m_activityView) {
            m_activityView = new AutomationActivityView(m_engine);
            m_detail->addWidget(m_activityView);
        }
        m_detail->setCurrentWidget(m_activityView);
        return;
    }
    delete m_activityView;
    AutomationRuleEditorModel* editor = m_model->editor();
    if (!editor) {
        delete m_editor;
        m_emptyTitle->setText(m_model->emptyTitle());
        m_detail->setCurrentWidget(m_empty);
        return;
    }
    if (!m_editor || &m_editor->model() != editor) {
        delete m_editor;
        m_editor = new AutomationRuleEditor(*editor, m_sources, [this] {
            if (m_model)
                m_model->requestDelete();
        });
        m_detail->addWidget(m_editor);
    }
    m_detail->setCurrentWidget(m_editor);
}

void AutomationPage::showConfirmation()
{
    if (!m_model->confirmingDelete() || m_confirmation)
        return;
    m_confirmation = UI::DeleteConfirmation::open(
        this, QStringLiteral("Delete this rule?"), QStringLiteral("It stops running at once. Nothing it already did is undone."),
        QStringLiteral("Delete"),
        [this] {
            if (m_model)
                m_model->confirmDelete();
        },
        [this] {
            if (m_model && m_model->confirmingDelete())
                m_model->cancelDelete();
        });
}

} // namespace Features::Automation
