#include "Features/Sound/MixerSectionModel.h"

#include <cmath>

namespace Features::Sound {

QString MixerSectionModel::pickerTitle(const QList<Platform::SoundDevice>& devices,
                                       const std::optional<QString>& current)
{
    if (current && !current->isEmpty())
        for (const Platform::SoundDevice& device : devices)
            if (device.uid == *current)
                return device.name;
    return QStringLiteral("—");
}

QString MixerSectionModel::systemSoundsTitle(const QList<Platform::SoundDevice>& devices,
                                             const std::optional<QString>& kept)
{
    const QString title = pickerTitle(devices, kept);
    return kept && title != QStringLiteral("—") ? title : QStringLiteral("Follow default");
}

std::optional<Platform::SoundDevice> MixerSectionModel::currentInput(const QList<Platform::SoundDevice>& inputs,
                                                                     const QString& uid)
{
    for (const Platform::SoundDevice& device : inputs)
        if (!uid.isEmpty() && device.uid == uid)
            return device;
    return std::nullopt;
}

QString MixerSectionModel::rateLabel(double hertz)
{
    const double kilohertz = hertz / 1000;
    const double tenths = std::round(kilohertz * 10) / 10;
    const bool whole = std::abs(tenths - std::round(tenths)) < 1e-9;
    return QString::number(tenths, 'f', whole ? 0 : 1) + QStringLiteral(" kHz");
}

QString MixerSectionModel::appOutputTitle(const std::optional<Platform::SoundDevice>& pinned)
{
    // "Follow the computer" is cut in the mixer's narrow output pill.
    return pinned ? pinned->name : QStringLiteral("Follow default");
}

QString MixerSectionModel::appOutputHelp(const QString& app, const std::optional<Platform::SoundDevice>& pinned)
{
    if (pinned)
        return app + QStringLiteral(" plays through ") + pinned->name;
    return app + QStringLiteral(" plays where the computer plays");
}

bool MixerSectionModel::showsOwnAudioNote(const QList<MixerRowState>& rows)
{
    for (const MixerRowState& row : rows)
        if (row.level == MixerRowState::Level::unmanaged)
            return true;
    return false;
}

QString MixerSectionModel::noAppsText(std::optional<bool> serverAnswers)
{
    if (serverAnswers == false)
        return QStringLiteral("No sound server answers, so no app's level can be read or set. PulseAudio or PipeWire "
                              "must be running in this session.");
    return QStringLiteral("No apps are using audio");
}

QString MixerSectionModel::tileText(std::optional<bool> serverAnswers)
{
    return serverAnswers == false ? QStringLiteral("No sound server") : QStringLiteral("Per-app levels");
}

} // namespace Features::Sound
