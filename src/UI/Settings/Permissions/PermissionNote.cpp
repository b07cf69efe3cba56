#include "UI/Settings/Permissions/PermissionNote.h"

#include "Shell/Settings/SettingsPanes.h"
#include "UI/Kit/Symbols.h"
#include "UI/Settings/SettingsWindowController.h"
#include "UI/Kit/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace UI {

PermissionNote::PermissionNote(Core::TessaryPermission permission, const QString& text,
                               std::function<void()> openPermissions, QWidget* parent)
    : QWidget(parent), m_permission(permission)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    auto* icon = new QLabel(this);
    icon->setPixmap(Symbols::icon(QStringLiteral("lock.shield")).pixmap(14, 14, QIcon::Disabled));
    layout->addWidget(icon, 0, Qt::AlignVCenter);

    QLabel* note = TextStyle::label(text, 11, this, TextStyle::Tone::secondary);
    note->setObjectName(QStringLiteral("text"));
    note->setWordWrap(true);
    layout->addWidget(note, 1, Qt::AlignVCenter);

    auto* button = new QPushButton(QStringLiteral("Permissions…"), this);
    button->setObjectName(QStringLiteral("button"));
    TextStyle::setPixelSize(button, 11);
    connect(button, &QPushButton::clicked, this, [openPermissions = std::move(openPermissions)] {
        if (openPermissions)
            openPermissions();
    });
    layout->addWidget(button, 0, Qt::AlignVCenter);
}

std::function<void()> PermissionNote::opening(SettingsWindowController& window)
{
    return [&window] { window.show(Shell::SettingsPanes::id(Shell::SettingsPane::permissions)); };
}

} // namespace UI
