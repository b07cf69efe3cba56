#include "Shell/Onboarding/SetupPreset.h"

namespace Shell {

using Core::PanelSection;

const SetupPreset& SetupPreset::essential()
{
    static const SetupPreset preset{
        QStringLiteral("essential"), QStringLiteral("At a glance"),
        QStringLiteral("A light start: the computer at a glance and Clipboard History"), QStringLiteral("star"),
        {PanelSection::system, PanelSection::network, PanelSection::battery, PanelSection::clipboard,
         PanelSection::controls},
        {{PresetControl::clipboardHistory, true}}};
    return preset;
}

const SetupPreset& SetupPreset::developer()
{
    static const SetupPreset preset{
        QStringLiteral("developer"), QStringLiteral("For developers"),
        QStringLiteral("Dev servers, containers, AI usage, the system and a clipboard that keeps up"),
        QStringLiteral("chevron.left.forwardslash.chevron.right"),
        {PanelSection::system, PanelSection::network, PanelSection::devServers, PanelSection::containers,
         PanelSection::aiUsage, PanelSection::ssh, PanelSection::disks, PanelSection::files, PanelSection::clipboard,
         PanelSection::controls},
        {{PresetControl::clipboardHistory, true}, {PresetControl::sensors, true}}};
    return preset;
}

const SetupPreset& SetupPreset::diskAndCleanup()
{
    static const SetupPreset preset{QStringLiteral("disk"),
                                    QStringLiteral("For storage"),
                                    QStringLiteral("Free space, drive health and what is taking room"),
                                    QStringLiteral("internaldrive"),
                                    {PanelSection::disks, PanelSection::files, PanelSection::system,
                                     PanelSection::controls},
                                    {}};
    return preset;
}

const SetupPreset& SetupPreset::audioAndDisplays()
{
    static const SetupPreset preset{
        QStringLiteral("audio"),
        QStringLiteral("For audio and displays"),
        QStringLiteral("Per-app volume, output switching and brightness for every screen"),
        QStringLiteral("speaker.wave.2"),
        {PanelSection::volume, PanelSection::displays, PanelSection::battery, PanelSection::controls},
        {}};
    return preset;
}

const SetupPreset& SetupPreset::everything()
{
    static const SetupPreset preset = [] {
        SetupPreset made{QStringLiteral("everything"), QStringLiteral("Everything"),
                         QStringLiteral("Every section, to look around and switch off later"),
                         QStringLiteral("square.grid.3x3"),
                         {},
                         {{PresetControl::clipboardHistory, true}, {PresetControl::sensors, true}}};
        for (std::size_t index = 0; index < Core::EnumNames<PanelSection>::names.size(); ++index)
            made.sections.insert(PanelSection(index));
        return made;
    }();
    return preset;
}

const QList<SetupPreset>& SetupPreset::all()
{
    static const QList<SetupPreset> presets{essential(), developer(), diskAndCleanup(), audioAndDisplays(),
                                            everything()};
    return presets;
}

} // namespace Shell
