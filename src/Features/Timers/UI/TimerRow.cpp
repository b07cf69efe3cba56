#include "Features/Timers/UI/TimerRow.h"

#include "UI/Kit/Symbols.h"
#include "UI/Panel/PanelColours.h"
#include "UI/Panel/Buttons/PanelIconButton.h"
#include "UI/Panel/PanelStyle.h"
#include "UI/Panel/Charts/ProgressRing.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Features::Timers {

namespace {

QColor timerRowBlue()
{
    return QColor(0, 122, 255);
}

} // namespace

TimerRow::TimerRow(std::function<void()> onPause, std::function<void()> onCancel, QWidget* parent)
    : QWidget(parent)
{
    const UI::PanelColours colours = UI::PanelColours::from(palette());
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    m_ring = new UI::ProgressRing(26, 3.5, this);
    row->addWidget(m_ring);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(1);
    m_title = UI::PanelStyle::label(QString(), 12, colours.primary, QFont::Medium);
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setTextFormat(Qt::PlainText);
    m_detail = UI::PanelStyle::label(QString(), 10, colours.secondary);
    m_detail->setObjectName(QStringLiteral("detail"));
    lines->addWidget(m_title);
    lines->addWidget(m_detail);
    row->addLayout(lines, 1);
    m_clock = UI::PanelStyle::label(QString(), 15, colours.primary, QFont::Medium);
    m_clock->setObjectName(QStringLiteral("clock"));
    row->addWidget(m_clock);
    m_pause = new UI::PanelIconButton(QStringLiteral("pause.fill"), QStringLiteral("Pause"), 22, this, true);
    m_pause->setObjectName(QStringLiteral("pause"));
    connect(m_pause, &QToolButton::clicked, this, [onPause = std::move(onPause)] { onPause(); });
    row->addWidget(m_pause);
    m_cancel = new UI::PanelIconButton(QStringLiteral("xmark"), QStringLiteral("Cancel"), 22, this, true);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    connect(m_cancel, &QToolButton::clicked, this, [onCancel = std::move(onCancel)] { onCancel(); });
    row->addWidget(m_cancel);
}

void TimerRow::showFace(const CountdownRowFace& face)
{
    const UI::PanelColours colours = UI::PanelColours::from(palette());
    m_ring->setProgress(face.progress, face.paused ? colours.secondary : timerRowBlue());
    m_title->setText(face.title);
    m_detail->setText(face.detail);
    m_clock->setText(face.clock);
    if (face.pauseSymbol != m_face.pauseSymbol) {
        m_pause->setIcon(UI::Symbols::icon(face.pauseSymbol));
        m_pause->setToolTip(face.pauseName);
        m_pause->setAccessibleName(face.pauseName);
    }
    if (face.cancelName != m_face.cancelName)
        m_cancel->setAccessibleName(face.cancelName);
    m_face = face;
}

} // namespace Features::Timers
