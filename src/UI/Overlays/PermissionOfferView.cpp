#include "UI/Overlays/PermissionOfferView.h"

#include "Core/Appearance/Tint.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace UI {

PermissionOfferView::PermissionOfferView(const QString& sentence, const std::optional<QString>& buttonTitle,
                                         std::function<void()> onOpen, std::function<void()> onDismiss,
                                         QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(12);

    auto* hand = new QLabel(this);
    hand->setFixedWidth(28);
    hand->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    const QIcon icon = Symbols::icon(QStringLiteral("hand.raised.fill"));
    if (!icon.isNull())
        hand->setPixmap(icon.pixmap(20, 20));
    layout->addWidget(hand, 0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    column->setSpacing(8);
    QLabel* text = TextStyle::label(sentence, 13, this, TextStyle::Tone::primary, QFont::Medium);
    text->setObjectName(QStringLiteral("sentence"));
    text->setWordWrap(true);
    column->addWidget(text);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    m_dismiss = new QPushButton(QStringLiteral("Not Now"), this);
    m_dismiss->setObjectName(QStringLiteral("notNow"));
    connect(m_dismiss, &QPushButton::clicked, this, [onDismiss = std::move(onDismiss)] { onDismiss(); });
    buttons->addWidget(m_dismiss);
    if (buttonTitle) {
        m_open = new QPushButton(*buttonTitle, this);
        m_open->setObjectName(QStringLiteral("openPane"));
        m_open->setDefault(true);
        connect(m_open, &QPushButton::clicked, this, [onOpen = std::move(onOpen)] { onOpen(); });
        buttons->addWidget(m_open);
    }
    column->addLayout(buttons);
    layout->addLayout(column, 1);

    // The width is fixed; a long sentence makes the panel taller.
    setFixedWidth(width);
    setFixedHeight(layout->heightForWidth(width));
}

void PermissionOfferView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath background;
    background.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    painter.fillPath(background, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawPath(background);
}

} // namespace UI
