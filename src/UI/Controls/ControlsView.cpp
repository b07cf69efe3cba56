#include "UI/Controls/ControlsView.h"

#include "UI/Controls/ControlGroupCard.h"
#include "UI/Kit/TextStyle.h"

#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace UI {

ControlsView::ControlsView(Shell::ControlCatalogueModel::Build build, bool embedded, ControlsViewHooks hooks,
                           QWidget* parent)
    : QWidget(parent)
    , m_hooks(std::move(hooks))
    , m_model(new Shell::ControlCatalogueModel(std::move(build), this))
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget;
    m_column = new QVBoxLayout(content);
    m_column->setSpacing(embedded ? 10 : 14);
    m_column->setContentsMargins(embedded ? QMargins() : QMargins(16, 16, 16, 16));
    if (embedded) {
        outer->addWidget(content);
    } else {
        auto* scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        scroll->setWidget(content);
        outer->addWidget(scroll);
    }
    if (m_hooks.leadingCard) {
        if (QWidget* card = m_hooks.leadingCard())
            m_column->addWidget(card);
    }
    if (!embedded)
        m_column->addStretch(1);
    // After the toggle that asked for it has returned: its row goes.
    connect(m_model, &Shell::ControlCatalogueModel::rebuilt, this, &ControlsView::showStates, Qt::QueuedConnection);
    showList();
}

void ControlsView::toggleCollapsed(const QString& groupId)
{
    if (!m_collapsed.remove(groupId))
        m_collapsed.insert(groupId);
    showList();
}

QStringList ControlsView::layoutOf(const QList<Shell::ControlGroup>& groups) const
{
    QStringList layout;
    for (const Shell::ControlGroup& group : groups) {
        layout.append(group.id + (isCollapsed(group.id) ? u'-' : u'+'));
        for (const Shell::Control& control : group.controls) {
            layout.append(control.id);
            layout.append(control.title);
            layout.append(control.summary);
            layout.append(control.symbol);
            layout.append(control.requirement.value_or(QString()));
            layout.append(control.fixPane ? QString::number(static_cast<int>(*control.fixPane)) : QString());
            layout.append(control.open ? QStringLiteral("open") : QString());
        }
    }
    return layout;
}

// After a toggle: the list was built again; where every row would look the
// same but for its state, only the states are read again.
void ControlsView::showStates()
{
    const QList<Shell::ControlGroup>& groups = m_model->groups();
    if (layoutOf(groups) != m_layout || groups.size() != m_cards.size()) {
        showList();
        return;
    }
    for (qsizetype index = 0; index < groups.size(); ++index)
        m_cards[index]->showStates(groups[index]);
    m_summary->setText(Shell::ControlCatalogueModel::summary(groups));
}

void ControlsView::showList()
{
    m_layout = layoutOf(m_model->groups());
    if (m_list) {
        m_list->hide();
        m_list->deleteLater();
    }
    m_cards.clear();
    m_list = new QWidget;
    auto* layout = new QVBoxLayout(m_list);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(m_column->spacing());
    const auto set = [model = m_model](const QString& id, bool on) { model->set(id, on); };
    for (const Shell::ControlGroup& group : m_model->groups()) {
        auto* card = new ControlGroupCard(group, isCollapsed(group.id), m_hooks, set);
        connect(card, &ControlGroupCard::headerPressed, this,
                [this, id = group.id] { QTimer::singleShot(0, this, [this, id] { toggleCollapsed(id); }); });
        m_cards.append(card);
        layout->addWidget(card);
    }
    m_summary = TextStyle::label(Shell::ControlCatalogueModel::summary(m_model->groups()), 11, nullptr,
                                 TextStyle::Tone::secondary);
    m_summary->setWordWrap(true);
    m_summary->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(m_summary);
    const bool stretches = m_column->count() > 0 && m_column->itemAt(m_column->count() - 1)->spacerItem();
    m_column->insertWidget(stretches ? m_column->count() - 1 : m_column->count(), m_list);
}

} // namespace UI
