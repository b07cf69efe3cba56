#include "Features/Timers/UI/TimerSection.h"

#include "Features/Timers/TimerService.h"
#include "Features/Timers/UI/CountdownsCard.h"
#include "Features/Timers/UI/FocusCard.h"
#include "Features/Timers/UI/StopwatchCard.h"
#include "UI/Panel/PanelCard.h"

#include <QVBoxLayout>

namespace Features::Timers {

TimerSection::TimerSection(TimerService& service, TimersSettings& settings, QWidget* parent)
    : QWidget(parent)
{
    service.loadIfNeeded();
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(10);
    m_countdowns = new CountdownsCard(service);
    m_focus = new FocusCard(service, settings);
    m_stopwatch = new StopwatchCard(service);
    stack->addWidget(new UI::PanelCard(m_countdowns, this));
    stack->addWidget(new UI::PanelCard(m_focus, this));
    stack->addWidget(new UI::PanelCard(m_stopwatch, this));
    stack->addStretch(1);
    connect(&service, &TimerService::changed, this, &TimerSection::refresh);
}

void TimerSection::refresh()
{
    m_countdowns->refresh();
    m_focus->refresh();
    m_stopwatch->refresh();
}

} // namespace Features::Timers
