#include "Features/WindowSwitcher/UI/DockPreviewRow.h"

#include "UI/Kit/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace Features::WindowSwitcher {

DockPreviewRow::DockPreviewRow(const SwitcherWindow& window, const SwitcherApp& app, Action onRaise, Action onClose,
                               QWidget* parent)
    : DockPreviewEntry(window, app, std::move(onRaise), std::move(onClose), parent)
{
    setFixedHeight(height);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 0, 6, 0);
    layout->setSpacing(6);
    auto* symbol = new QLabel(this);
    const QIcon icon = window.isMinimized
        ? QIcon::fromTheme(QStringLiteral("window-minimize"), QIcon::fromTheme(QStringLiteral("go-down")))
        : QIcon::fromTheme(QStringLiteral("window-new"), QIcon::fromTheme(QStringLiteral("window")));
    symbol->setPixmap(icon.pixmap(12, 12));
    symbol->setFixedWidth(16);
    symbol->setAlignment(Qt::AlignCenter);
    symbol->setEnabled(false); // the secondary tone
    layout->addWidget(symbol);
    auto* title = new QLabel(this);
    UI::TextStyle::setPixelSize(title, 12);
    title->setText(displayTitle(window, app));
    title->setTextFormat(Qt::PlainText);
    title->setMinimumWidth(1);
    layout->addWidget(title, 1);
    layout->addSpacing(4);
    layout->addWidget(makeCloseButton(QStringLiteral("window-close"), 16));
}

} // namespace Features::WindowSwitcher
