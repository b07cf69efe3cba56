#include "Features/Timers/UI/FocusCard.h"

#include "Features/Timers/TimerService.h"
#include "Features/Timers/TimersSettings.h"
#include "Features/Timers/UI/FocusLengths.h"
#include "Features/Timers/UI/FocusWeekRow.h"
#include "UI/Panel/Buttons/PanelButton.h"
#include "UI/Panel/PanelColours.h"
#include "UI/Panel/PanelSectionTitle.h"
#include "UI/Panel/PanelStyle.h"
#include "UI/Panel/Charts/ProgressRing.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace Features::Timers {

FocusCard::FocusCard(TimerService& service, TimersSettings& settings, QWidget* parent)
    : QWidget(parent)
    , m_service(service)
    , m_settings(settings)
{
    const UI::PanelColours colours = UI::PanelColours::from(palette());
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(10);

    auto* header = new QHBoxLayout;
    header->addWidget(new UI::PanelSectionTitle(QStringLiteral("Focus"), this));
    m_header = UI::PanelStyle::label(QString(), 11, colours.secondary);
    m_header->setObjectName(QStringLiteral("today"));
    header->addWidget(m_header);
    stack->addLayout(header);

    auto* main = new QHBoxLayout;
    main->setSpacing(12);
    m_ring = new UI::ProgressRing(66, 5, this);
    auto* ringCentre = new QVBoxLayout(m_ring);
    ringCentre->setContentsMargins(0, 0, 0, 0);
    m_clock = UI::PanelStyle::label(QString(), 13, colours.primary, QFont::DemiBold);
    m_clock->setObjectName(QStringLiteral("clock"));
    m_clock->setAlignment(Qt::AlignCenter);
    ringCentre->addWidget(m_clock);
    main->addWidget(m_ring, 0, Qt::AlignVCenter);
    auto* column = new QVBoxLayout;
    column->setSpacing(6);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(1);
    m_status = UI::PanelStyle::label(QString(), 12, colours.primary, QFont::DemiBold);
    m_status->setObjectName(QStringLiteral("status"));
    m_cycle = UI::PanelStyle::label(QString(), 10, colours.secondary);
    m_cycle->setObjectName(QStringLiteral("cycle"));
    lines->addWidget(m_status);
    lines->addWidget(m_cycle);
    column->addLayout(lines);
    m_controls = new QVBoxLayout;
    m_controls->setSpacing(6);
    column->addLayout(m_controls);
    main->addLayout(column);
    main->addStretch(1);
    stack->addLayout(main);

    m_lengths = new FocusLengths(settings.defaults(), this);
    stack->addWidget(m_lengths);
    // The idle clock shows the next session's length.
    connect(m_lengths->work(), &QSpinBox::valueChanged, this, &FocusCard::refresh);
    m_week = new FocusWeekRow([this] { m_service.forgetFocusHistory(); }, this);
    stack->addWidget(m_week);
    refresh();
}

QColor FocusCard::tintColour(FocusCardFace::Tint tint, const QColor& primary)
{
    switch (tint) {
    case FocusCardFace::Tint::primary: return primary;
    case FocusCardFace::Tint::work: return QColor(255, 149, 0);
    case FocusCardFace::Tint::rest: return QColor(52, 199, 89);
    case FocusCardFace::Tint::longRest: return QColor(48, 176, 199);
    }
    return primary;
}

void FocusCard::act(FocusCardFace::Act act)
{
    using Act = FocusCardFace::Act;
    switch (act) {
    case Act::start: m_service.startFocus(m_settings.focusWorkMinutes() * 60.0); break;
    case Act::startOver:
    case Act::stop: m_service.stopFocus(); break;
    case Act::pauseOrResume: m_service.toggleFocusPause(); break;
    case Act::skip: m_service.skipFocusPhase(); break;
    case Act::extend: m_service.extendFocus(); break;
    }
}

void FocusCard::showControls(const QList<QList<FocusCardFace::Control>>& rows)
{
    while (QLayoutItem* item = m_controls->takeAt(0)) {
        if (QWidget* row = item->widget()) {
            // Later: the pressed button may be in it.
            row->hide();
            row->deleteLater();
        }
        delete item;
    }
    for (const QList<FocusCardFace::Control>& controls : rows) {
        auto* row = new QWidget(this);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(6);
        for (const FocusCardFace::Control& control : controls) {
            auto* button = new UI::PanelButton(control.text, row);
            button->setToolTip(control.tooltip);
            button->setAccessibleName(control.accessibleName);
            button->setEnabled(control.enabled);
            connect(button, &QAbstractButton::clicked, this, [this, chosen = control.act] { act(chosen); });
            line->addWidget(button);
        }
        line->addStretch(1);
        m_controls->addWidget(row);
    }
}

void FocusCard::refresh()
{
    const double now = m_service.now();
    const TimerState& state = m_service.state();
    const FocusCardFace face = FocusCardFace::of(
        state, m_service.calendar(),
        {now, m_service.sessionsInCycle(), m_settings.focusBreaks().longBreakEvery, m_settings.focusWorkMinutes()});
    const QColor primary = UI::PanelColours::from(palette()).primary;
    m_header->setText(face.header);
    m_ring->setProgress(face.progress, tintColour(face.ringTint, primary));
    m_clock->setText(face.clock);
    m_status->setText(face.status);
    if (!m_shown || face.statusTint != m_face.statusTint)
        UI::PanelStyle::setColour(m_status, tintColour(face.statusTint, primary));
    m_cycle->setText(face.cycle.value_or(QString()));
    m_cycle->setVisible(face.cycle.has_value());
    if (!m_shown || face.rows != m_face.rows)
        showControls(face.rows);
    m_week->showWeek(state.focusWeek(now, m_service.calendar()), m_service.calendar(), !state.completedFocus.isEmpty());
    m_face = face;
    m_shown = true;
}

} // namespace Features::Timers
