#include "Features/Timers/UI/FocusWeekRow.h"

#include "Features/Timers/FocusCardText.h"
#include "Features/Timers/FocusWeekBars.h"
#include "Features/Timers/TimerCalendar.h"
#include "Features/Timers/UI/FocusWeekAccessible.h"
#include "Features/Timers/UI/FocusWeekChart.h"
#include "UI/Panel/PanelColours.h"
#include "UI/Panel/PanelStyle.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QVBoxLayout>

namespace Features::Timers {

QString FocusWeekRow::forgetText()
{
    return QStringLiteral("Forget Session History");
}

FocusWeekRow::FocusWeekRow(std::function<void()> onForget, QWidget* parent)
    : QWidget(parent)
    , m_onForget(std::move(onForget))
{
    // Before anything asks for this row's interface, which is then kept.
    static const bool accessible = [] {
        QAccessible::installFactory(&FocusWeekAccessible::factory);
        return true;
    }();
    Q_UNUSED(accessible);
    const UI::PanelColours colours = UI::PanelColours::from(palette());
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(6);
    stack->addWidget(UI::PanelStyle::label(QStringLiteral("Last 7 days"), 10, colours.secondary, QFont::Medium));
    m_chart = new FocusWeekChart(this);
    m_chart->setObjectName(QStringLiteral("week"));
    stack->addWidget(m_chart);
    m_total = UI::PanelStyle::label(QString(), 10, colours.secondary);
    m_total->setObjectName(QStringLiteral("total"));
    stack->addWidget(m_total);
    m_empty = UI::PanelStyle::label(QStringLiteral("No focus sessions in the last seven days."), 11, colours.secondary);
    m_empty->setObjectName(QStringLiteral("empty"));
    m_empty->setWordWrap(true);
    stack->addWidget(m_empty);
}

void FocusWeekRow::showWeek(const QList<FocusDay>& days, const TimerCalendar& calendar, bool hasHistory)
{
    m_hasHistory = hasHistory;
    const bool any = FocusWeekBars::hasSessions(days);
    m_chart->setVisible(any);
    m_total->setVisible(any);
    m_empty->setVisible(!any);
    if (!any)
        return;
    const QLocale locale;
    QStringList letters;
    for (const FocusDay& day : days)
        letters << FocusCardText::weekdayLetter(day, calendar, locale);
    m_chart->setWeek(FocusWeekBars::columns(days), letters, FocusCardText::spokenWeek(days, calendar, locale));
    m_total->setText(FocusCardText::weekTotal(days));
}

QMenu* FocusWeekRow::menu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    QAction* forget = menu->addAction(forgetText());
    forget->setEnabled(m_hasHistory);
    connect(forget, &QAction::triggered, this, [this] { m_onForget(); });
    return menu;
}

void FocusWeekRow::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* shown = menu(this);
    shown->setAttribute(Qt::WA_DeleteOnClose);
    shown->popup(event->globalPos());
}

} // namespace Features::Timers
