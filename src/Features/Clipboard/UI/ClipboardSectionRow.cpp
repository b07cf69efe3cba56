#include "Features/Clipboard/UI/ClipboardSectionRow.h"

#include "Features/Clipboard/ClipboardEntry.h"
#include "UI/Kit/ElidedLabel.h"
#include "UI/Kit/TextStyle.h"
#include "UI/Panel/PanelColours.h"
#include "UI/Panel/PanelStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace Features::Clipboard {

ClipboardSectionRow::ClipboardSectionRow(const ClipboardEntry& entry, bool justCopied, const QString& tooltip,
                                         QWidget* parent)
    : QAbstractButton(parent)
    , m_justCopied(justCopied)
    , m_pinned(entry.isPinned)
{
    const UI::PanelColours colours = UI::PanelColours::from(palette());
    const QString preview = entry.preview();
    setAccessibleName(preview);
    setToolTip(tooltip);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 4, 6, 4);
    row->setSpacing(6);
    if (m_pinned)
        row->addWidget(UI::PanelStyle::symbol(QStringLiteral("pin.fill"), UI::PanelStyle::orange(), 9));
    auto* text = new UI::ElidedLabel(preview);
    UI::TextStyle::setPixelSize(text, 12);
    row->addWidget(text, 1);
    if (m_justCopied) {
        row->addWidget(UI::PanelStyle::symbol(QStringLiteral("checkmark"), colours.secondary, 11));
        row->addWidget(UI::PanelStyle::label(QStringLiteral("Copied"), 11, colours.secondary));
    }
    for (QWidget* child : findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ClipboardSectionRow::paintEvent(QPaintEvent*)
{
    if (!underMouse())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(UI::PanelColours::withOpacity(UI::PanelColours::from(palette()).primary, 0.10));
    painter.drawRoundedRect(QRectF(rect()), 6, 6);
}

void ClipboardSectionRow::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    update();
}

void ClipboardSectionRow::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    update();
}

} // namespace Features::Clipboard
