#include "Features/NotchHub/UI/NotchHubSettingsSection.h"

#include "Core/Settings/SettingsRules.h"
#include "Features/NotchHub/NotchHubPicks.h"
#include "Features/NotchHub/NotchHubSettings.h"
#include "Features/NotchHub/NotchHubSettingsText.h"
#include "UI/Kit/Symbols.h"
#include "UI/Settings/SettingsGroup.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace Features::NotchHub {

NotchHubSettingsSection::NotchHubSettingsSection(Core::SettingsRules& rules, Hooks hooks, QWidget* parent)
    : QWidget(parent)
    , m_rules(rules)
    , m_hooks(std::move(hooks))
{
    const QStringList labels = NotchHubSettingsText::labels();
    m_group = new UI::SettingsGroup(NotchHubSettingsText::header(), this);
    m_enabled = new QCheckBox(labels.at(0), m_group);
    m_enabled->setChecked(rules.read(NotchHubSettings::enabled));
    m_group->addWidget(m_enabled);
    m_fullScreen = new QCheckBox(labels.at(1), m_group);
    m_fullScreen->setChecked(rules.read(NotchHubSettings::hidesInFullScreen));
    m_group->addWidget(m_fullScreen);
    m_levels = new QCheckBox(labels.at(2), m_group);
    m_levels->setChecked(rules.read(NotchHubSettings::showsLevelHUD));
    m_group->addWidget(m_levels);

    m_add = new QToolButton(m_group);
    m_add->setText(QStringLiteral("Add\u2026"));
    m_add->setPopupMode(QToolButton::InstantPopup);
    m_add->setMenu(new QMenu(m_add));
    m_add->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_group->addRow(labels.at(3), m_add);
    m_rows = new QWidget(m_group);
    m_rowsLayout = new QVBoxLayout(m_rows);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_group->addWidget(m_rows);
    m_group->setFooter(NotchHubSettingsText::footer(m_hooks.spaceStatus(), m_hooks.missing()));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_group);
    layout->addStretch();

    m_picked = rules.read(NotchHubSettings::controls);
    rebuildPicks();

    connect(m_enabled, &QCheckBox::toggled, this, [this](bool on) {
        m_rules.write(NotchHubSettings::enabled, on);
        if (m_hooks.apply)
            m_hooks.apply();
    });
    connect(m_fullScreen, &QCheckBox::toggled, this, [this](bool on) {
        m_rules.write(NotchHubSettings::hidesInFullScreen, on);
        if (m_hooks.apply)
            m_hooks.apply();
    });
    connect(m_levels, &QCheckBox::toggled, this, [this](bool on) { m_rules.write(NotchHubSettings::showsLevelHUD, on); });
}

void NotchHubSettingsSection::save(const QStringList& ids)
{
    m_picked = NotchHubPicks::saved(ids);
    m_rules.write(NotchHubSettings::controls, m_picked);
    rebuildPicks();
}

void NotchHubSettingsSection::remove(const QString& id)
{
    save(NotchHubPicks::without(m_picked, id));
}

QStringList NotchHubSettingsSection::pickedTitles() const
{
    QStringList titles;
    for (const QLabel* label : m_rows->findChildren<QLabel*>(QStringLiteral("pickedTitle")))
        titles.append(label->text());
    return titles;
}

void NotchHubSettingsSection::rebuildPicks()
{
    const QList<Shell::Control> available = NotchHubPicks::available({Shell::ControlGroup{{}, {}, m_hooks.available()}});
    QMenu* menu = m_add->menu();
    menu->clear();
    for (const Shell::Control& control : NotchHubPicks::offered(available, m_picked)) {
        QAction* action = menu->addAction(control.title);
        // Queued: the menu is rebuilt by the choice.
        connect(action, &QAction::triggered, this, [this, id = control.id] { save(m_picked + QStringList{id}); },
                Qt::QueuedConnection);
    }
    m_add->setEnabled(NotchHubPicks::canAdd(m_picked));

    while (QLayoutItem* item = m_rowsLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const QString& id : std::as_const(m_picked)) {
        auto* row = new QWidget(m_rows);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto* title = new QLabel(NotchHubPicks::title(id, available), row);
        title->setObjectName(QStringLiteral("pickedTitle"));
        title->setTextFormat(Qt::PlainText);
        line->addWidget(title);
        line->addStretch();
        auto* removeButton = new QToolButton(row);
        removeButton->setIcon(UI::Symbols::icon(QStringLiteral("minus.circle")));
        removeButton->setAutoRaise(true);
        removeButton->setAccessibleName(QStringLiteral("Remove"));
        removeButton->setToolTip(QStringLiteral("Remove"));
        // Queued: the row holding the button is rebuilt by the removal.
        connect(removeButton, &QToolButton::clicked, this, [this, id] { remove(id); }, Qt::QueuedConnection);
        line->addWidget(removeButton);
        m_rowsLayout->addWidget(row);
    }
}

} // namespace Features::NotchHub
