#include "UI/Kit/PageEmptyState.h"

#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace UI {

namespace {
constexpr int emptyStateSymbolSize = 32;
} // namespace

PageEmptyState::PageEmptyState(const QString& symbol, const QString& title, const QString& message,
                                 std::optional<Action> action, QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    auto* symbolLabel = new QLabel(this);
    symbolLabel->setPixmap(Symbols::tinted(symbol, TextStyle::colour(this, TextStyle::Tone::secondary),
                                           emptyStateSymbolSize, devicePixelRatioF()));
    QLabel* messageLabel = TextStyle::label(QString(), 12, this, TextStyle::Tone::secondary);
    m_message = messageLabel;
    messageLabel->setWordWrap(true);
    messageLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setMessage(message);
    QSizePolicy wrapping(QSizePolicy::Expanding, QSizePolicy::Preferred);
    wrapping.setHeightForWidth(true);
    messageLabel->setSizePolicy(wrapping);
    auto* messageRow = new QHBoxLayout;
    messageRow->setContentsMargins(0, 0, 0, 0);
    messageRow->addStretch(1);
    messageRow->addWidget(messageLabel, 1000);
    messageRow->addStretch(1);

    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(24, 24, 24, 24);
    stack->setSpacing(10);
    stack->addStretch(1);
    stack->addWidget(symbolLabel, 0, Qt::AlignHCenter);
    stack->addWidget(TextStyle::label(title, 15, this, TextStyle::Tone::primary, QFont::DemiBold), 0, Qt::AlignHCenter);
    stack->addLayout(messageRow);
    if (action) {
        m_button = new QPushButton(action->title, this);
        m_button->setMinimumHeight(30);
        connect(m_button, &QPushButton::clicked, this, [run = std::move(action->run)] {
            if (run)
                run();
        });
        stack->addSpacing(4);
        stack->addWidget(m_button, 0, Qt::AlignHCenter);
    }
    stack->addStretch(1);
}

void PageEmptyState::setMessage(const QString& message)
{
    m_message->setText(message);
    // As wide as the message needs up to its limit, less where the page is
    // narrower, centred between two stretches (a wrapping label's own width
    // hint is a guess).
    m_message->setMaximumWidth(std::min(messageWidth, m_message->fontMetrics().horizontalAdvance(message) + 1));
}

QString PageEmptyState::message() const
{
    return m_message->text();
}

} // namespace UI
