#pragma once

#include "Core/Settings/Records/AudioPriorityEntry.h"

#include <QList>

#include <functional>

namespace Platform {
struct SoundSnapshot;
}

namespace Features::Sound {

class SoundSettings;

// What the device priority section edits: the switch and the two lists,
// each change saved at once (the lists read afresh from the store at every
// edit), and the devices connected when the section was made.
class AudioPriorityModel {
public:
    using Entry = Core::AudioPriorityEntry;

    AudioPriorityModel(SoundSettings& settings, std::function<void()> applyPriority);

    bool isEnabled() const;
    // Saves the switch, then starts or stops the service.
    void setEnabled(bool on);

    QList<Entry> list(bool inputs) const;
    // Inputs whose uid cannot be read are left out.
    void setPresent(const Platform::SoundSnapshot& snapshot);
    const QList<Entry>& present(bool inputs) const { return inputs ? m_presentInputs : m_presentOutputs; }
    bool isPresent(const Entry& entry, bool inputs) const;
    // Connected devices not yet listed, in the devices' order.
    QList<Entry> addable(bool inputs) const;

    void add(const Entry& entry, bool inputs);
    void step(const Entry& entry, int by, bool inputs);
    // The entries at `rows` placed before position `destination` of the list
    // as it was, keeping their order: a drag of the rows.
    void move(const QList<qsizetype>& rows, qsizetype destination, bool inputs);
    void remove(const Entry& entry, bool inputs);

private:
    SoundSettings& m_settings;
    std::function<void()> m_applyPriority;
    QList<Entry> m_presentOutputs;
    QList<Entry> m_presentInputs;
};

} // namespace Features::Sound
