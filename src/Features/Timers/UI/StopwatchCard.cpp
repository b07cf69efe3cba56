#include "Features/Timers/UI/StopwatchCard.h"

#include "Features/Timers/TimerFormat.h"
#include "Features/Timers/TimerService.h"
#include "UI/Panel/Buttons/PanelButton.h"
#include "UI/Panel/PanelColours.h"
#include "UI/Panel/PanelSectionTitle.h"
#include "UI/Panel/PanelStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace Features::Timers {

StopwatchCard::StopwatchCard(TimerService& service, QWidget* parent)
    : QWidget(parent)
    , m_service(service)
    , m_ticker(new QTimer(this))
{
    const UI::PanelColours colours = UI::PanelColours::from(palette());
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(8);
    stack->addWidget(new UI::PanelSectionTitle(QStringLiteral("Stopwatch"), this));
    auto* header = new QHBoxLayout;
    m_elapsed = UI::PanelStyle::label(QString(), 22, colours.primary, QFont::Medium);
    m_elapsed->setObjectName(QStringLiteral("elapsed"));
    header->addWidget(m_elapsed);
    header->addStretch(1);
    m_main = new UI::PanelButton(QString(), this);
    m_main->setObjectName(QStringLiteral("main"));
    connect(m_main, &QAbstractButton::clicked, this, [this] { m_service.toggleStopwatch(); });
    header->addWidget(m_main);
    m_second = new UI::PanelButton(QString(), this);
    m_second->setObjectName(QStringLiteral("second"));
    connect(m_second, &QAbstractButton::clicked, this, [this] {
        if (m_face.second == StopwatchFace::Second::lap)
            m_service.lap();
        else
            m_service.resetStopwatch();
    });
    header->addWidget(m_second);
    stack->addLayout(header);
    m_lapList = new QWidget(this);
    m_lapList->setObjectName(QStringLiteral("laps"));
    m_laps = new QVBoxLayout(m_lapList);
    m_laps->setContentsMargins(0, 0, 0, 0);
    m_laps->setSpacing(3);
    m_lapList->hide();
    stack->addWidget(m_lapList);

    m_ticker->setInterval(repaintMilliseconds);
    m_ticker->setTimerType(Qt::PreciseTimer);
    connect(m_ticker, &QTimer::timeout, this, &StopwatchCard::showElapsed);
    refresh();
}

bool StopwatchCard::isTicking() const
{
    return m_ticker->isActive();
}

void StopwatchCard::showElapsed()
{
    // The time shown comes from the service's dates; the ticker only says when.
    const Stopwatch& stopwatch = m_service.state().stopwatch;
    const double at = stopwatch.isRunning() ? m_service.currentTime() : m_service.now();
    m_elapsed->setText(TimerFormat::stopwatch(stopwatch.elapsed(at)));
}

void StopwatchCard::followRunning()
{
    const bool wanted = m_service.state().stopwatch.isRunning() && isVisible();
    if (wanted && !m_ticker->isActive())
        m_ticker->start();
    else if (!wanted)
        m_ticker->stop();
}

void StopwatchCard::refresh()
{
    const StopwatchFace face = StopwatchFace::of(m_service.state().stopwatch, m_service.now());
    showElapsed();
    m_main->setText(face.main);
    m_second->setText(face.secondText());
    m_second->setEnabled(face.secondEnabled);
    if (face.laps != m_face.laps) {
        while (QLayoutItem* item = m_laps->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        const UI::PanelColours colours = UI::PanelColours::from(palette());
        for (const StopwatchFace::Lap& lap : face.laps) {
            auto* row = new QWidget(m_lapList);
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 0, 0);
            line->addWidget(UI::PanelStyle::label(lap.name, 11, colours.secondary));
            line->addStretch(1);
            QLabel* duration = UI::PanelStyle::label(lap.duration, 11, colours.primary);
            line->addWidget(duration);
            m_laps->addWidget(row);
        }
        m_lapList->setVisible(!face.laps.isEmpty());
    }
    m_face = face;
    followRunning();
}

void StopwatchCard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    refresh();
}

void StopwatchCard::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_ticker->stop();
}

} // namespace Features::Timers
