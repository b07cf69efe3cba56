#include "UI/Kit/PageCard.h"

#include "UI/Kit/DiskBadge.h"
#include "UI/Kit/DiskStyle.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace UI {

namespace {
constexpr int cardSymbolSize = 13;
} // namespace

PageCard::PageCard(const QString& title, const QString& symbol, const std::optional<QString>& badge,
                     const QColor& badgeTint, QWidget* content, QWidget* parent)
    : QWidget(parent)
    , m_header(new QWidget(this))
    , m_content(content)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);

    auto* symbolLabel = new QLabel(m_header);
    symbolLabel->setPixmap(Symbols::tinted(symbol, TextStyle::colour(this, TextStyle::Tone::secondary), cardSymbolSize,
                                           devicePixelRatioF()));
    auto* header = new QHBoxLayout(m_header);
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(6);
    header->addWidget(symbolLabel, 0, Qt::AlignVCenter);
    header->addWidget(TextStyle::label(title, 12, m_header, TextStyle::Tone::secondary, QFont::DemiBold), 0,
                      Qt::AlignVCenter);
    header->addSpacerItem(new QSpacerItem(4, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    if (badge) {
        m_badge = new DiskBadge(*badge, badgeTint, m_header);
        header->addWidget(m_badge, 0, Qt::AlignVCenter);
    }

    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(14, 14, 14, 14);
    stack->setSpacing(10);
    stack->addWidget(m_header);
    if (m_content)
        stack->addWidget(m_content, 0, Qt::AlignTop);
    stack->addStretch(1);
}

void PageCard::paintEvent(QPaintEvent*)
{
    DiskStyle::paintPlate(*this, 12);
}

} // namespace UI
