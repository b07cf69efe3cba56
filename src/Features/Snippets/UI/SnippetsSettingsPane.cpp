#include "Features/Snippets/UI/SnippetsSettingsPane.h"

#include "Core/Permissions/TessaryPermission.h"
#include "Features/Snippets/SnippetService.h"
#include "UI/Kit/TextStyle.h"
#include "UI/Settings/Permissions/PermissionNote.h"
#include "UI/Settings/SettingsGroup.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace Features::Snippets {

SnippetsSettingsPane::SnippetsSettingsPane(Parts parts, QWidget* parent)
    : QWidget(parent)
    , m_parts(std::move(parts))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* group = new UI::SettingsGroup(QStringLiteral("Snippets"), this);
    m_switch = new QCheckBox(QStringLiteral("Expand snippets as I type"), group);
    group->addWidget(m_switch);
    QPushButton* edit = group->addButton(QStringLiteral("Edit Snippets…"));
    connect(edit, &QPushButton::clicked, this, [this] {
        if (m_parts.editSnippets)
            m_parts.editSnippets();
    });
    m_error = UI::TextStyle::settingsNote(QString(), group);
    group->addWidget(m_error);
    m_permission = new UI::PermissionNote(Core::TessaryPermission::accessibility,
                                          QStringLiteral("Expanding snippets needs an X11 session."),
                                          m_parts.openPermissions, group);
    group->addWidget(m_permission);
    group->setFooter(QStringLiteral("Typing a trigger anywhere replaces it with your text. It never looks at a "
                                    "password field and keeps only the last few characters, in memory."));
    column->addWidget(group);

    // Starting happens in the same step as storing, so its error is there
    // for the redraw that follows.
    connect(m_switch, &QCheckBox::toggled, this, [this](bool on) {
        m_parts.service.setSwitchedOn(on);
        redraw();
    });
    connect(&m_parts.service, &SnippetService::switchedOnChanged, this, &SnippetsSettingsPane::redraw);
    connect(&m_parts.service, &SnippetService::startErrorChanged, this, &SnippetsSettingsPane::redraw);
    redraw();
}

SnippetsSettingsPane::Note SnippetsSettingsPane::note(bool switchedOn, bool trusted,
                                                      const std::optional<QString>& startError)
{
    if (!switchedOn)
        return Note::none;
    if (!trusted)
        return Note::permission;
    return startError ? Note::startError : Note::none;
}

void SnippetsSettingsPane::redraw()
{
    const bool on = m_parts.service.isSwitchedOn();
    {
        const QSignalBlocker quiet(m_switch);
        m_switch->setChecked(on);
    }
    const bool trusted = m_parts.accessibilityTrusted && m_parts.accessibilityTrusted();
    const std::optional<QString>& error = m_parts.service.startError();
    const Note shown = note(on, trusted, error);
    m_permission->setVisible(shown == Note::permission);
    m_error->setText(shown == Note::startError ? *error : QString());
    m_error->setVisible(shown == Note::startError);
}

QStringList SnippetsSettingsPane::labels()
{
    return {QStringLiteral("Expand snippets as I type"), QStringLiteral("Snippets"), QStringLiteral("Edit Snippets")};
}

} // namespace Features::Snippets
