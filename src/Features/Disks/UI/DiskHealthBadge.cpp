#include "Features/Disks/UI/DiskHealthBadge.h"

#include "Features/Disks/DisksSectionModel.h"
#include "UI/Kit/ColourDot.h"
#include "UI/Panel/PanelColours.h"
#include "UI/Panel/PanelStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace Features::Disks {

DiskHealthBadge::DiskHealthBadge(QWidget* parent)
    : QWidget(parent)
    , m_dot(new UI::ColourDot(QColor(), 6, this))
    , m_word(UI::PanelStyle::label(QString(), 10, palette().color(QPalette::WindowText), QFont::Medium))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(7, 3, 7, 3);
    row->setSpacing(4);
    row->addWidget(m_dot, 0, Qt::AlignVCenter);
    row->addWidget(m_word, 0, Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void DiskHealthBadge::display(const DiskHealth& health)
{
    const bool concern = DisksSectionModel::hasConcern(health);
    const QColor tint = concern ? UI::PanelStyle::orange() : UI::PanelStyle::green();
    if (tint != m_tint) {
        m_tint = tint;
        m_dot->setColour(tint);
        update();
    }
    const QString word = DisksSectionModel::badge(health);
    if (m_word->text() != word)
        m_word->setText(word);
    const QString detail = DisksSectionModel::healthDetail(health);
    if (toolTip() != detail)
        setToolTip(detail);
}

QString DiskHealthBadge::text() const
{
    return m_word->text();
}

void DiskHealthBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(UI::PanelColours::withOpacity(m_tint, 0.15));
    const qreal radius = height() / 2.0;
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
}

} // namespace Features::Disks
