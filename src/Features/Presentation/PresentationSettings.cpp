#include "Features/Presentation/PresentationSettings.h"

#include "Core/Settings/Defaults.h"
#include "Core/Shortcuts/GlobalShortcut.h"

namespace Features::Presentation {

QList<Core::SettingDeclaration> PresentationSettings::declarations()
{
    return {Declared::hidesDesktop.declaration(),      Declared::keepsAwake.declaration(),
            Declared::hidesMenuBarIcons.declaration(), Declared::pausesClipboard.declaration(),
            Declared::startShortcutName.declaration(), Declared::endShortcutName.declaration()};
}

PresentationSettings::PresentationSettings(Core::Defaults& defaults)
    : m_defaults(defaults)
{
}

bool PresentationSettings::hidesDesktop() const
{
    return m_defaults.rules().read(Declared::hidesDesktop);
}

bool PresentationSettings::keepsAwake() const
{
    return m_defaults.rules().read(Declared::keepsAwake);
}

bool PresentationSettings::pausesClipboard() const
{
    return m_defaults.rules().read(Declared::pausesClipboard);
}

QString PresentationSettings::startShortcutName() const
{
    return m_defaults.rules().read(Declared::startShortcutName);
}

QString PresentationSettings::endShortcutName() const
{
    return m_defaults.rules().read(Declared::endShortcutName);
}

std::optional<Core::GlobalShortcut> PresentationSettings::shortcut() const
{
    return m_defaults.shortcut(shortcutKey);
}

} // namespace Features::Presentation
