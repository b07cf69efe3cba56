#include "Features/Input/UI/KeyboardCleaningOverlayView.h"

#include "Core/Settings/Defaults.h"
#include "Core/Shortcuts/GlobalShortcut.h"
#include "Features/Input/InputSettings.h"
#include "Features/Input/Cleaning/KeyboardCleaningService.h"
#include "Features/Input/Cleaning/KeyboardCleaningTexts.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace Features::Input {

namespace {

QLabel* overlayLabel(const QString& text, int points, QFont::Weight weight, qreal opacity, QWidget* parent)
{
    // A palette colour, not a style sheet, which would size the label by the default font.
    QLabel* label = UI::TextStyle::label(text, points * 4 / 3, parent, QColor(255, 255, 255, int(opacity * 255)),
                                         weight);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(points < 20); // a large line wrapped is measured too short
    return label;
}

// A number over what it counts.
QWidget* overlayCounter(QLabel*& value, const QString& caption, QWidget* parent)
{
    auto* counter = new QWidget(parent);
    auto* column = new QVBoxLayout(counter);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    value = overlayLabel({}, 26, QFont::Medium, 1.0, counter);
    column->addWidget(value);
    column->addWidget(overlayLabel(caption, 12, QFont::Normal, 0.55, counter));
    return counter;
}

} // namespace

KeyboardCleaningOverlayView::KeyboardCleaningOverlayView(KeyboardCleaningService& service, Core::Defaults& defaults,
                                                         std::function<void()> onUnlock, QWidget* parent)
    : QWidget(parent), m_service(service), m_defaults(defaults)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto* outer = new QVBoxLayout(this);
    outer->addStretch();
    auto* card = new QWidget(this);
    card->setObjectName(QStringLiteral("card"));
    card->setAttribute(Qt::WA_TranslucentBackground);
    card->setMaximumWidth(560);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(48, 48, 48, 48);
    column->setSpacing(20);

    auto* symbol = new QLabel(card);
    symbol->setAlignment(Qt::AlignCenter);
    symbol->setPixmap(UI::Symbols::tinted(QStringLiteral("keyboard"), Qt::white, 64, devicePixelRatioF()));
    column->addWidget(symbol);

    auto* titles = new QVBoxLayout;
    titles->setSpacing(6);
    titles->addWidget(overlayLabel(QStringLiteral("Keyboard locked"), 30, QFont::DemiBold, 1.0, card));
    titles->addWidget(overlayLabel(QStringLiteral("Wipe it down. Nothing you press gets through."), 15,
                                   QFont::Normal, 0.7, card));
    column->addLayout(titles);

    auto* counters = new QHBoxLayout;
    counters->setSpacing(34);
    counters->setContentsMargins(0, 6, 0, 6);
    counters->addStretch();
    counters->addWidget(overlayCounter(m_keys, QStringLiteral("keys blocked"), card));
    counters->addWidget(overlayCounter(m_time, QStringLiteral("until it unlocks itself"), card));
    counters->addStretch();
    column->addLayout(counters);

    auto* unlock = new QPushButton(QStringLiteral("Unlock keyboard"), card);
    unlock->setObjectName(QStringLiteral("unlock"));
    unlock->setDefault(true);
    unlock->setCursor(Qt::PointingHandCursor);
    QFont buttonFont = unlock->font();
    buttonFont.setPixelSize(20);
    buttonFont.setWeight(QFont::Medium);
    unlock->setFont(buttonFont);
    unlock->setStyleSheet(QStringLiteral("QPushButton { padding: 10px 22px; border-radius: 8px; color: white; "
                                         "background: palette(highlight); border: none; }"
                                         "QPushButton:pressed { background: palette(dark); }"));
    connect(unlock, &QPushButton::clicked, this, [onUnlock = std::move(onUnlock)] {
        if (onUnlock)
            onUnlock();
    });
    column->addWidget(unlock, 0, Qt::AlignHCenter);

    auto* hints = new QVBoxLayout;
    hints->setSpacing(4);
    hints->addWidget(overlayLabel(QStringLiteral("The touchpad and mouse still work."), 12, QFont::Normal, 0.5, card));
    m_hint = overlayLabel({}, 12, QFont::Normal, 0.5, card);
    hints->addWidget(m_hint);
    column->addLayout(hints);

    // Centred by stretches, not alignment, so wrapped lines get their height.
    auto* centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addWidget(card);
    centred->addStretch(1);
    outer->addLayout(centred);
    outer->addStretch();
    connect(&m_service, &KeyboardCleaningService::changed, this, &KeyboardCleaningOverlayView::refresh);
    refresh();
}

QString KeyboardCleaningOverlayView::keysText() const
{
    return m_keys->text();
}

QString KeyboardCleaningOverlayView::timeText() const
{
    return m_time->text();
}

QString KeyboardCleaningOverlayView::hintText() const
{
    return m_hint->text();
}

void KeyboardCleaningOverlayView::refresh()
{
    m_keys->setText(QString::number(m_service.blockedKeyCount()));
    m_time->setText(KeyboardCleaningTexts::timeRemaining(m_service.secondsRemaining()));
    m_hint->setText(KeyboardCleaningTexts::exitHint(m_defaults.shortcut(InputSettings::keyboardCleaningShortcutKey)));
}

void KeyboardCleaningOverlayView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(0, 0, 0, 184));
    if (const QWidget* card = findChild<QWidget*>(QStringLiteral("card"))) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(card->geometry()), 22, 22);
        painter.fillPath(shape, QColor(0, 0, 0, 89));
    }
}

} // namespace Features::Input
