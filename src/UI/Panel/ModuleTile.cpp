#include "UI/Panel/ModuleTile.h"

#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"
#include "UI/Panel/PanelColours.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace UI {

namespace {

constexpr int tileSymbolSize = 12;

QPixmap tileDisc(const QString& symbol, const ModuleTile::Look& look, qreal ratio)
{
    QPixmap disc(QSize(ModuleTile::discSize, ModuleTile::discSize) * ratio);
    disc.setDevicePixelRatio(ratio);
    disc.fill(Qt::transparent);
    QPainter painter(&disc);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.disc);
    painter.drawEllipse(QRectF(0, 0, ModuleTile::discSize, ModuleTile::discSize));
    const qreal offset = (ModuleTile::discSize - tileSymbolSize) / 2.0;
    painter.drawPixmap(QPointF(offset, offset), Symbols::tinted(symbol, look.symbol, tileSymbolSize, ratio));
    return disc;
}

void setTextColour(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

} // namespace

ModuleTile::ModuleTile(const Fields& fields, QWidget* parent)
    : ModuleBackground(parent)
    , m_fields(fields)
    , m_disc(new QLabel(this))
    , m_title(TextStyle::label(QString(), 12, this, TextStyle::Tone::primary, QFont::DemiBold))
    , m_status(TextStyle::label(QString(), 10, this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumHeight(50);
    m_disc->setFixedSize(discSize, discSize);

    auto* lines = new QVBoxLayout;
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(1);
    lines->addWidget(m_title);
    lines->addWidget(m_status);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(9, 9, 9, 9);
    row->setSpacing(9);
    row->addWidget(m_disc, 0, Qt::AlignVCenter);
    row->addLayout(lines);
    row->addStretch(1);

    showFields();
}

void ModuleTile::setFields(const Fields& fields)
{
    m_fields = fields;
    showFields();
}

ModuleTile::Look ModuleTile::look() const
{
    return lookFor(m_fields.isActive, m_fields.tint, PanelColours::from(palette()));
}

ModuleTile::Look ModuleTile::lookFor(bool isActive, const std::optional<QColor>& tint, const PanelColours& colours)
{
    if (!isActive)
        return {PanelColours::withOpacity(colours.primary, 0.1), colours.primary, colours.secondary};
    return {tint.value_or(colours.accent), Qt::white, tint.value_or(colours.secondary)};
}

void ModuleTile::showFields()
{
    const Look colours = look();
    m_disc->setPixmap(tileDisc(m_fields.symbol, colours, devicePixelRatioF()));
    m_title->setText(m_fields.title);
    m_status->setText(m_fields.status);
    setTextColour(m_status, colours.status);
}

} // namespace UI
