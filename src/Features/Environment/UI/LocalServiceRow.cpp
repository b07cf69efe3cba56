#include "Features/Environment/UI/LocalServiceRow.h"

#include "UI/Kit/ColourDot.h"
#include "UI/Panel/Buttons/PanelButton.h"
#include "UI/Panel/PanelColours.h"
#include "UI/Panel/PanelSpinner.h"
#include "UI/Panel/PanelStyle.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>

namespace Features::Environment {

LocalServiceRow::LocalServiceRow(const LocalServiceLook& look, Perform perform, QWidget* parent)
    : UI::HoverRow(parent)
    , m_look(look)
    , m_perform(std::move(perform))
{
    using Command = BrewServicesReader::Command;
    setObjectName(QStringLiteral("service:") + look.service.id);
    setToolTip(look.help());
    const UI::PanelColours colours = UI::PanelColours::from(palette());
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 3, 4, 3);
    row->setSpacing(8);
    row->addWidget(new UI::ColourDot(look.isRunning() ? UI::PanelStyle::green() : UI::PanelColours::withOpacity(colours.secondary, 0.4), 7, this));
    row->addWidget(UI::PanelStyle::label(look.service.name, 12, colours.primary));
    QLabel* detail = UI::PanelStyle::label(look.detail(), 10, colours.secondary);
    if (look.service.listeningPort) {
        QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        mono.setPixelSize(10);
        detail->setFont(mono);
    }
    row->addWidget(detail);
    row->addStretch(1);

    switch (look.control()) {
    case LocalServiceLook::Control::none: break;
    case LocalServiceLook::Control::spinner: row->addWidget(new UI::PanelSpinner(this)); break;
    case LocalServiceLook::Control::start:
    case LocalServiceLook::Control::stop: {
        const bool stop = look.control() == LocalServiceLook::Control::stop;
        auto* button = new UI::PanelButton(stop ? QStringLiteral("Stop") : QStringLiteral("Start"), this);
        button->setEnabled(!look.anyBusy);
        connect(button, &QAbstractButton::clicked, this,
                [this, stop] { m_perform(stop ? Command::stop : Command::start); });
        row->addWidget(button);
        addHoverPart(button);
        break;
    }
    }

    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &LocalServiceRow::showMenu);
}

void LocalServiceRow::showMenu(const QPoint& at)
{
    QMenu menu(this);
    for (const LocalServiceLook::MenuEntry& entry : m_look.menu()) {
        QAction* item = menu.addAction(entry.text);
        if (!entry.command) {
            item->setEnabled(false);
            continue;
        }
        connect(item, &QAction::triggered, this, [this, command = *entry.command] { m_perform(command); });
    }
    menu.exec(mapToGlobal(at));
}

} // namespace Features::Environment
