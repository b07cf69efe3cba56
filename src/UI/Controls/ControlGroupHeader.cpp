#include "UI/Controls/ControlGroupHeader.h"

#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"
#include "UI/Panel/PanelColours.h"
#include "UI/Panel/PanelSectionTitle.h"

#include <QHBoxLayout>
#include <QLabel>

namespace UI {

ControlGroupHeader::ControlGroupHeader(const QString& title, int switchedOn, int switches, bool collapsed,
                                       QWidget* parent)
    : QAbstractButton(parent)
    , m_collapsed(collapsed)
{
    setCursor(Qt::PointingHandCursor);
    const PanelColours colours = PanelColours::from(palette());
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto* chevron = new QLabel;
    chevron->setPixmap(Symbols::tinted(collapsed ? QStringLiteral("chevron.right") : QStringLiteral("chevron.down"),
                                       colours.secondary, 10, devicePixelRatioF()));
    layout->addWidget(chevron);
    layout->addWidget(new PanelSectionTitle(title), 1);
    m_count = TextStyle::label(QStringLiteral("%1/%2").arg(switchedOn).arg(switches), 11, nullptr,
                               TextStyle::Tone::secondary, QFont::Medium);
    if (switchedOn > 0) {
        QPalette accent = m_count->palette();
        accent.setColor(QPalette::WindowText, colours.accent);
        m_count->setPalette(accent);
    }
    layout->addWidget(m_count);
    setAccessibleName(QStringLiteral("%1, %2 of %3 on").arg(title).arg(switchedOn).arg(switches));
    setAccessibleDescription(collapsed ? QStringLiteral("collapsed") : QStringLiteral("expanded"));
}

// Its labels draw it.
void ControlGroupHeader::paintEvent(QPaintEvent*) {}

} // namespace UI
