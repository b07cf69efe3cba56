#include "Features/Scratchpad/UI/ScratchpadTab.h"

#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>

namespace Features::Scratchpad {

namespace {

constexpr int tabTitlePixels = 11;
constexpr int tabCloseSymbolPixels = 8;
constexpr qreal selectedTabTint = 0.2;
constexpr qreal tabCornerRadius = 5;

} // namespace

ScratchpadTab::ScratchpadTab(const QUuid& id, QWidget* parent)
    : QWidget(parent)
    , m_id(id)
    , m_title(new QToolButton(this))
    , m_close(new QToolButton(this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 4);
    row->setSpacing(4);

    m_title->setAutoRaise(true);
    m_title->setCheckable(true);
    m_title->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_title->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 0; }"));
    UI::TextStyle::setPixelSize(m_title, tabTitlePixels);
    connect(m_title, &QToolButton::clicked, this, [this] {
        // The service decides what is selected; the button shows it.
        m_title->setChecked(m_selected);
        emit chosen(m_id);
    });

    m_close->setAutoRaise(true);
    m_close->setIcon(UI::Symbols::tinted(QStringLiteral("xmark"), UI::TextStyle::colour(this, UI::TextStyle::Tone::secondary),
                                         tabCloseSymbolPixels, devicePixelRatioF()));
    m_close->setIconSize(QSize(tabCloseSymbolPixels, tabCloseSymbolPixels));
    m_close->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 0; }"));
    connect(m_close, &QToolButton::clicked, this, [this] { emit closeRequested(m_id); });

    row->addWidget(m_title);
    row->addWidget(m_close);
}

void ScratchpadTab::setTitle(const QString& title)
{
    // A note's "&" is text, not a mnemonic.
    m_title->setText(QString(title).replace(u'&', QStringLiteral("&&")));
    m_close->setAccessibleName(QStringLiteral("Close ") + title);
}

void ScratchpadTab::setSelected(bool selected)
{
    m_selected = selected;
    m_title->setChecked(selected);
    update();
}

void ScratchpadTab::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (!m_selected)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor tint = palette().color(QPalette::Highlight);
    tint.setAlphaF(selectedTabTint);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawRoundedRect(QRectF(rect()), tabCornerRadius, tabCornerRadius);
}

} // namespace Features::Scratchpad
