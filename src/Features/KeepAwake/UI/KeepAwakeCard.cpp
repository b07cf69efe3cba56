#include "Features/KeepAwake/UI/KeepAwakeCard.h"

#include "Features/KeepAwake/KeepAwakeService.h"
#include "UI/Panel/Buttons/PanelButton.h"
#include "UI/Panel/PanelCard.h"
#include "UI/Panel/PanelColours.h"
#include "UI/Panel/PanelStyle.h"
#include "UI/Panel/PanelWarningLine.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace Features::KeepAwake {

KeepAwakeCard::KeepAwakeCard(KeepAwakeService& service, KeepAwakeCardModel model, QWidget* parent)
    : QWidget(parent)
    , m_service(service)
    , m_model(std::move(model))
    , m_time(m_model.localTime(m_model.nextHour()))
{
    setObjectName(QStringLiteral("keepAwakeCard"));
    const UI::PanelColours colours = UI::PanelColours::from(palette());
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(1);
    titles->addWidget(UI::PanelStyle::label(QStringLiteral("Keep awake"), 12, colours.primary, QFont::Medium));
    m_subtitle = UI::PanelStyle::label(QString(), 10, colours.secondary);
    m_subtitle->setObjectName(QStringLiteral("keepAwakeSubtitle"));
    titles->addWidget(m_subtitle);
    header->addLayout(titles);
    header->addStretch(1);
    m_switch = new QCheckBox;
    m_switch->setObjectName(QStringLiteral("keepAwakeSwitch"));
    m_switch->setAccessibleName(QStringLiteral("Keep awake"));
    // The service decides; the box only shows what it published.
    connect(m_switch, &QCheckBox::clicked, this, [this] {
        m_service.toggle();
        showState();
    });
    header->addWidget(m_switch);
    column->addLayout(header);

    m_error = new UI::PanelWarningLine(10);
    column->addWidget(m_error);

    m_controls = new QWidget;
    auto* controls = new QVBoxLayout(m_controls);
    controls->setContentsMargins(0, 0, 0, 0);
    controls->setSpacing(8);
    auto* presets = new QHBoxLayout;
    presets->setSpacing(4);
    for (const KeepAwakeCardModel::Preset& preset : KeepAwakeCardModel::presets()) {
        auto* button = new UI::PanelButton(preset.label);
        button->setObjectName(QStringLiteral("preset"));
        button->setAccessibleName(QStringLiteral("Keep awake for ") + preset.spoken);
        connect(button, &QAbstractButton::clicked, this,
                [this, seconds = preset.seconds] { m_service.activate(seconds, false); });
        presets->addWidget(button);
    }
    presets->addStretch(1);
    controls->addLayout(presets);
    auto* until = new QHBoxLayout;
    until->setSpacing(4);
    auto* untilOff = new UI::PanelButton(QStringLiteral("Until Off"));
    untilOff->setObjectName(QStringLiteral("untilOff"));
    untilOff->setAccessibleName(QStringLiteral("Keep awake until switched off"));
    connect(untilOff, &QAbstractButton::clicked, this, [this] { m_service.activate(std::nullopt, false); });
    until->addWidget(untilOff);
    auto* untilTime = new UI::PanelButton(QStringLiteral("Until a Time…"));
    untilTime->setObjectName(QStringLiteral("untilTime"));
    untilTime->setAccessibleName(QStringLiteral("Keep awake until a time"));
    connect(untilTime, &QAbstractButton::clicked, this, &KeepAwakeCard::toggleChooser);
    until->addWidget(untilTime);
    until->addStretch(1);
    controls->addLayout(until);

    m_chooser = new QWidget;
    auto* chooser = new QHBoxLayout(m_chooser);
    chooser->setContentsMargins(0, 0, 0, 0);
    chooser->setSpacing(6);
    m_timeEdit = new QTimeEdit;
    m_timeEdit->setObjectName(QStringLiteral("keepAwakeTime"));
    m_timeEdit->setDisplayFormat(QStringLiteral("HH:mm"));
    m_timeEdit->setAccessibleName(QStringLiteral("Keep awake until"));
    connect(m_timeEdit, &QTimeEdit::timeChanged, this, [this](QTime time) {
        m_time = time;
        showState();
    });
    chooser->addWidget(m_timeEdit);
    m_untilNote = UI::PanelStyle::label(QString(), 10, colours.secondary);
    m_untilNote->setObjectName(QStringLiteral("untilNote"));
    chooser->addWidget(m_untilNote);
    chooser->addStretch(1);
    m_start = new UI::PanelButton(QStringLiteral("Start"));
    m_start->setObjectName(QStringLiteral("start"));
    m_start->setAccessibleName(QStringLiteral("Keep awake until the chosen time"));
    connect(m_start, &QAbstractButton::clicked, this, &KeepAwakeCard::start);
    chooser->addWidget(m_start);
    controls->addWidget(m_chooser);
    column->addWidget(m_controls);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new UI::PanelCard(content));
    connect(&service, &KeepAwakeService::changed, this, &KeepAwakeCard::showState);
    showState();
}

QAbstractButton* KeepAwakeCard::startButton() const
{
    return m_start;
}

void KeepAwakeCard::setTime(QTime time)
{
    m_timeEdit->setTime(time);
    m_time = time;
    showState();
}

void KeepAwakeCard::toggleChooser()
{
    m_time = m_model.localTime(m_model.nextHour());
    m_choosesTime = !m_choosesTime;
    showState();
}

void KeepAwakeCard::start()
{
    // Worked out once, now; the service counts it down on its own clock.
    if (const std::optional<double> seconds = m_model.startSeconds(m_time))
        m_service.activate(*seconds, false);
    m_choosesTime = false;
    showState();
}

void KeepAwakeCard::showState()
{
    const bool active = m_service.isActive();
    m_subtitle->setText(m_model.subtitle(active, m_service.secondsRemaining(), m_service.endsAt(),
                                         m_service.allowsDisplaySleep()));
    {
        const QSignalBlocker blocker(m_switch);
        m_switch->setChecked(active);
    }
    m_error->setSentence(m_service.lastError().isEmpty() ? std::nullopt : std::optional(m_service.lastError()));
    m_controls->setVisible(!active);
    m_chooser->setVisible(m_choosesTime);
    if (m_choosesTime) {
        if (m_timeEdit->time() != m_time) {
            const QSignalBlocker blocker(m_timeEdit);
            m_timeEdit->setTime(m_time);
        }
        m_untilNote->setText(m_model.untilNote(m_time));
        m_start->setEnabled(m_model.chosenEnd(m_time).has_value());
    }
}

} // namespace Features::KeepAwake
