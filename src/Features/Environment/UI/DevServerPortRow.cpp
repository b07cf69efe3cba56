#include "Features/Environment/UI/DevServerPortRow.h"

#include "UI/Panel/PanelColours.h"
#include "UI/Panel/Buttons/PanelIconButton.h"
#include "UI/Panel/PanelStyle.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

namespace Features::Environment {

DevServerPortRow::DevServerPortRow(const DevServerPortLook& look, Perform perform, QWidget* parent)
    : UI::HoverRow(parent)
    , m_look(look)
    , m_perform(std::move(perform))
{
    setObjectName(QStringLiteral("port:") + look.port.id());
    const UI::PanelColours colours = UI::PanelColours::from(palette());
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 3, 4, 3);
    row->setSpacing(8);

    QLabel* number = UI::PanelStyle::label(QString::number(look.port.port), 12, colours.primary, QFont::Medium);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(12);
    mono.setWeight(QFont::Medium);
    number->setFont(mono);
    number->setFixedWidth(44);
    row->addWidget(number);

    auto* names = new QVBoxLayout;
    names->setSpacing(0);
    m_title = UI::PanelStyle::label(look.title(), 12, colours.primary);
    names->addWidget(m_title);
    if (const std::optional<QString> program = look.subtitle()) {
        m_subtitle = UI::PanelStyle::label(*program, 9, colours.secondary);
        names->addWidget(m_subtitle);
    }
    row->addLayout(names);
    row->addStretch(1);

    auto* buttons = new QWidget(this);
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(4);
    for (const DevServerPortLook::Button& button : look.buttons()) {
        auto* icon = new UI::PanelIconButton(button.symbol, button.text, 18, buttons);
        connect(icon, &QToolButton::clicked, this, [this, action = button.action] { m_perform(m_look, action); });
        buttonRow->addWidget(icon);
    }
    row->addWidget(buttons);
    addHoverPart(buttons);

    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &DevServerPortRow::showMenu);
}

bool DevServerPortRow::take(const DevServerPortLook& look)
{
    if (look.port.port != m_look.port.port || look.buttons() != m_look.buttons()
        || look.subtitle().has_value() != (m_subtitle != nullptr))
        return false;
    m_look = look;
    m_title->setText(look.title());
    if (m_subtitle)
        m_subtitle->setText(*look.subtitle());
    return true;
}

void DevServerPortRow::showMenu(const QPoint& at)
{
    QMenu menu(this);
    for (const DevServerPortLook::MenuEntry& entry : m_look.menu()) {
        if (entry.text.isEmpty()) {
            menu.addSeparator();
            continue;
        }
        QAction* item = menu.addAction(entry.text);
        item->setEnabled(entry.enabled);
        if (entry.action)
            connect(item, &QAction::triggered, this, [this, action = *entry.action] { m_perform(m_look, action); });
    }
    menu.exec(mapToGlobal(at));
}

} // namespace Features::Environment
