#include "Features/Timers/UI/CountdownsCard.h"

#include "Features/Timers/CountdownEntry.h"
#include "Features/Timers/CountdownRowFace.h"
#include "Features/Timers/TimerService.h"
#include "Features/Timers/UI/TimerRow.h"
#include "UI/Panel/Buttons/PanelButton.h"
#include "UI/Panel/PanelColours.h"
#include "UI/Panel/PanelSectionTitle.h"
#include "UI/Panel/PanelStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace Features::Timers {

CountdownsCard::CountdownsCard(TimerService& service, QWidget* parent)
    : QWidget(parent)
    , m_service(service)
{
    const UI::PanelColours colours = UI::PanelColours::from(palette());
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(10);
    stack->addWidget(new UI::PanelSectionTitle(QStringLiteral("Timers"), this));
    m_hint = UI::PanelStyle::label(QStringLiteral("Nothing counting down. Pick a length, or type one such as “15m tea”."), 11,
                                   colours.secondary);
    m_hint->setObjectName(QStringLiteral("hint"));
    m_hint->setWordWrap(true);
    stack->addWidget(m_hint);
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(10);
    stack->addLayout(m_rows);

    auto* presets = new QHBoxLayout;
    presets->setSpacing(6);
    for (const int minutes : {1, 5, 10, 25}) {
        auto* preset = new UI::PanelButton(QStringLiteral("%1 min").arg(minutes), this);
        connect(preset, &QAbstractButton::clicked, this, [this, minutes] { m_service.addTimer(minutes * 60.0, QString()); });
        presets->addWidget(preset);
    }
    presets->addStretch(1);
    stack->addLayout(presets);

    auto* entryRow = new QHBoxLayout;
    entryRow->setSpacing(6);
    m_entry = new QLineEdit(this);
    m_entry->setObjectName(QStringLiteral("entry"));
    m_entry->setPlaceholderText(QStringLiteral("Length and a name, such as 15m tea"));
    QFont small = m_entry->font();
    small.setPixelSize(11);
    m_entry->setFont(small);
    entryRow->addWidget(m_entry, 1);
    m_add = new UI::PanelButton(QStringLiteral("Add"), this);
    m_add->setObjectName(QStringLiteral("add"));
    m_add->setEnabled(false);
    entryRow->addWidget(m_add);
    stack->addLayout(entryRow);
    connect(m_entry, &QLineEdit::textChanged, this, [this](const QString& text) { m_add->setEnabled(CountdownEntry::canAdd(text)); });
    connect(m_entry, &QLineEdit::returnPressed, this, &CountdownsCard::addCustom);
    connect(m_add, &QAbstractButton::clicked, this, &CountdownsCard::addCustom);

    m_problem = UI::PanelStyle::label(QString(), 10, UI::PanelStyle::orange());
    m_problem->setObjectName(QStringLiteral("problem"));
    m_problem->setWordWrap(true);
    m_problem->hide();
    stack->addWidget(m_problem);
    refresh();
}

void CountdownsCard::addCustom()
{
    const CountdownEntry::Outcome outcome = CountdownEntry::submit(m_entry->text());
    m_problem->setText(outcome.problem.value_or(QString()));
    m_problem->setVisible(outcome.problem.has_value());
    if (outcome.add) {
        m_service.addTimer(outcome.add->seconds, outcome.add->label);
        m_entry->clear();
    }
}

void CountdownsCard::refresh()
{
    const QList<CountdownTimer>& timers = m_service.state().timers;
    const double now = m_service.now();
    m_hint->setVisible(timers.isEmpty());
    QList<QUuid> order;
    order.reserve(timers.size());
    for (const CountdownTimer& timer : timers)
        order.append(timer.id);
    if (order != m_order) {
        // Rows are kept by id, so a row that stays keeps its widgets.
        for (auto found = m_rowById.begin(); found != m_rowById.end();) {
            if (!order.contains(found.key())) {
                // Later: the row's own button may be what removed it.
                m_rows->removeWidget(found.value());
                found.value()->hide();
                found.value()->deleteLater();
                found = m_rowById.erase(found);
            } else {
                ++found;
            }
        }
        for (const QUuid& id : order) {
            TimerRow*& row = m_rowById[id];
            if (!row)
                row = new TimerRow([this, id] { m_service.togglePause(id); }, [this, id] { m_service.cancel(id); }, this);
            m_rows->removeWidget(row);
            m_rows->addWidget(row);
        }
        m_order = order;
    }
    for (const CountdownTimer& timer : timers)
        m_rowById.value(timer.id)->showFace(CountdownRowFace::of(timer, now));
}

} // namespace Features::Timers
