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
    , m_title(title)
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
    m_count = TextStyle::label(QString(), 11, nullptr, TextStyle::Tone::secondary, QFont::Medium);
    layout->addWidget(m_count);
    showCount(switchedOn, switches);
    setAccessibleDescription(collapsed ? QStringLiteral("collapsed") : QStringLiteral("expanded"));
}

void ControlGroupHeader::showCount(int switchedOn, int switches)
{
    m_count->setText(QStringLiteral("%1/%2").arg(switchedOn).arg(switches));
    QPalette tone = m_count->palette();
    tone.setColor(QPalette::WindowText,
                  switchedOn > 0 ? PanelColours::from(palette()).accent : TextStyle::colour(this, TextStyle::Tone::secondary));
    m_count->setPalette(tone);
    setAccessibleName(QStringLiteral("%1, %2 of %3 on").arg(m_title).arg(switchedOn).arg(switches));
}

// Its labels draw it.
void ControlGroupHeader::paintEvent(QPaintEvent*) {}

} // namespace UI
