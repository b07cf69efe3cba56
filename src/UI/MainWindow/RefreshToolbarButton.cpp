#include "UI/MainWindow/RefreshToolbarButton.h"

#include "UI/Kit/Symbols.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QToolButton>

namespace UI {

RefreshToolbarButton::RefreshToolbarButton(const QString& title, std::function<void()> action, QWidget* parent)
    : QWidget(parent)
    , m_button(new QToolButton(this))
    , m_spinner(new QProgressBar(this))
    , m_action(std::move(action))
{
    m_button->setText(title);
    m_button->setToolTip(title);
    m_button->setIcon(Symbols::icon(QStringLiteral("arrow.clockwise")));
    m_button->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(m_button, &QToolButton::clicked, this, [this] {
        if (!m_loading && m_action)
            m_action();
    });
    m_spinner->setRange(0, 0); // indeterminate
    m_spinner->setTextVisible(false);
    m_spinner->setFixedSize(16, 16);
    m_spinner->hide();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_button);
    layout->addWidget(m_spinner);
}

void RefreshToolbarButton::setLoading(bool loading)
{
    m_loading = loading;
    m_button->setVisible(!loading);
    m_spinner->setVisible(loading);
}

} // namespace UI
