#include "Features/Sound/AudioPriorityModel.h"

#include "Core/Settings/Defaults.h"
#include "Features/Sound/AudioPriority.h"
#include "Features/Sound/SoundSettings.h"
#include "Platform/Audio/SoundSnapshot.h"

namespace Features::Sound {

namespace {

QList<Core::AudioPriorityEntry> entriesOf(const QList<Platform::SoundDevice>& devices)
{
    QList<Core::AudioPriorityEntry> entries;
    for (const Platform::SoundDevice& device : devices)
        if (!device.uid.isEmpty())
            entries.append({device.uid, device.name});
    return entries;
}

} // namespace

AudioPriorityModel::AudioPriorityModel(SoundSettings& settings, std::function<void()> applyPriority)
    : m_settings(settings)
    , m_applyPriority(std::move(applyPriority))
{
}

bool AudioPriorityModel::isEnabled() const
{
    return m_settings.priorityEnabled();
}

void AudioPriorityModel::setEnabled(bool on)
{
    m_settings.defaults().rules().write(SoundSettings::Declared::priorityEnabled, on);
    if (m_applyPriority)
        m_applyPriority();
}

QList<AudioPriorityModel::Entry> AudioPriorityModel::list(bool inputs) const
{
    return m_settings.priorityList(inputs);
}

void AudioPriorityModel::setPresent(const Platform::SoundSnapshot& snapshot)
{
    m_presentOutputs = entriesOf(snapshot.outputs);
    m_presentInputs = entriesOf(snapshot.inputs);
}

bool AudioPriorityModel::isPresent(const Entry& entry, bool inputs) const
{
    for (const Entry& device : present(inputs))
        if (device.uid == entry.uid)
            return true;
    return false;
}

QList<AudioPriorityModel::Entry> AudioPriorityModel::addable(bool inputs) const
{
    const QList<Entry> listed = list(inputs);
    QList<Entry> result;
    for (const Entry& device : present(inputs)) {
        const bool isListed =
            std::any_of(listed.cbegin(), listed.cend(), [&](const Entry& entry) { return entry.uid == device.uid; });
        if (!isListed)
            result.append(device);
    }
    return result;
}

void AudioPriorityModel::add(const Entry& entry, bool inputs)
{
    m_settings.setPriorityList(AudioPriority::adding(entry, list(inputs)), inputs);
}

void AudioPriorityModel::step(const Entry& entry, int by, bool inputs)
{
    const QList<Entry> before = list(inputs);
    const QList<Entry> after = AudioPriority::stepping(entry, by, before);
    if (after != before)
        m_settings.setPriorityList(after, inputs);
}

void AudioPriorityModel::move(const QList<qsizetype>& rows, qsizetype destination, bool inputs)
{
    m_settings.setPriorityList(AudioPriority::moving(rows, destination, list(inputs)), inputs);
}

void AudioPriorityModel::remove(const Entry& entry, bool inputs)
{
    m_settings.setPriorityList(AudioPriority::removing(entry.uid, list(inputs)), inputs);
}

} // namespace Features::Sound
