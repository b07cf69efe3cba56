#include "UI/MainWindow/PagePlaceholderView.h"

#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QLabel>
#include <QVBoxLayout>

namespace UI {

PagePlaceholderView::PagePlaceholderView(Shell::MainDestination destination, QWidget* parent)
    : QWidget(parent)
{
    auto* symbol = new QLabel(this);
    symbol->setPixmap(Symbols::icon(Shell::MainDestinations::symbol(destination)).pixmap(48, 48));
    symbol->setAlignment(Qt::AlignCenter);
    auto* title = new QLabel(Shell::MainDestinations::title(destination), this);
    title->setTextFormat(Qt::PlainText);
    title->setAlignment(Qt::AlignCenter);
    QFont font = TextStyle::scaled(title->font(), 1.6);
    font.setBold(true);
    title->setFont(font);

    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addWidget(symbol);
    layout->addWidget(title);
    layout->addStretch(1);
}

} // namespace UI
