#include "Features/Servers/UI/TunnelRow.h"

#include "Features/Servers/Tunnel.h"
#include "Features/Servers/TunnelRowLook.h"
#include "Features/Servers/TunnelState.h"
#include "UI/Kit/ColourDot.h"
#include "UI/Kit/TextStyle.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Features::Servers {

namespace {

QColor tunnelDotColour(TunnelRowLook::Dot dot, const QWidget* widget)
{
    switch (dot) {
    case TunnelRowLook::Dot::green: return QColor(0x34, 0xc7, 0x59);
    case TunnelRowLook::Dot::yellow: return QColor(0xff, 0xcc, 0x00);
    case TunnelRowLook::Dot::orange: return QColor(0xff, 0x95, 0x00);
    case TunnelRowLook::Dot::dim: break;
    }
    QColor dim = UI::TextStyle::colour(widget, UI::TextStyle::Tone::secondary);
    dim.setAlphaF(0.4f);
    return dim;
}

} // namespace

TunnelRow::TunnelRow(const Tunnel& tunnel, const TunnelState& state, bool compact, std::function<void()> onToggle,
                     QWidget* parent)
    : QWidget(parent)
    , m_onToggle(std::move(onToggle))
{
    const TunnelRowLook look = TunnelRowLook::of(tunnel, state, QDateTime::currentDateTimeUtc());
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(new UI::ColourDot(tunnelDotColour(look.dot, this), 7, this), 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    QLabel* name = UI::TextStyle::label(tunnel.name, 12, this, UI::TextStyle::Tone::primary, QFont::Medium);
    m_detail = UI::TextStyle::label(look.detail, 10, this, UI::TextStyle::Tone::secondary);
    if (!look.detailIsWarning) {
        QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        mono.setPixelSize(10);
        m_detail->setFont(mono);
    } else {
        m_detail->setStyleSheet(QStringLiteral("color: #ff9500;"));
    }
    m_detail->setWordWrap(!compact);
    texts->addWidget(name);
    texts->addWidget(m_detail);
    row->addLayout(texts, 1);
    row->addSpacing(4);

    m_switch = new QCheckBox(this);
    m_switch->setChecked(look.switchOn);
    m_switch->setToolTip(look.switchHelp);
    m_switch->setAccessibleName(tunnel.name);
    connect(m_switch, &QCheckBox::clicked, this, [this] {
        if (m_onToggle)
            m_onToggle();
    });
    row->addWidget(m_switch, 0, Qt::AlignVCenter);
}

bool TunnelRow::isSwitchOn() const
{
    return m_switch->isChecked();
}

void TunnelRow::flipSwitch()
{
    m_switch->click();
}

} // namespace Features::Servers
