#pragma once

#include "Base/Threads/QueuedWork.h"
#include "Features/Sound/AudioPriorityModel.h"

#include <QGroupBox>

#include <functional>

class QCheckBox;
class QListWidget;
class QVBoxLayout;

namespace Platform {
class SoundServer;
}

namespace Features::Sound {

class SoundSettings;

// The Sound pane's device priority: the switch, and while it is on the
// outputs and the inputs most preferred first, each row dragged by its
// handle or moved with its arrows, or removed, and a menu adding a connected
// device. The connected
// devices are read once, as the section is made.
class AudioPrioritySection : public QGroupBox {
    Q_OBJECT
public:
    AudioPrioritySection(SoundSettings& settings, Platform::SoundServer& server, std::function<void()> applyPriority,
                         QWidget* parent = nullptr);
    ~AudioPrioritySection() override;

    static QStringList labels();
    AudioPriorityModel& model() { return m_model; }
    // Draws the lists again from the store and the devices read.
    void showLists();

private:
    QWidget* makeList(bool inputs);
    QWidget* makeRow(const AudioPriorityModel::Entry& entry, int rank, int count, bool inputs);
    QListWidget* makeRows(const QList<AudioPriorityModel::Entry>& entries, bool inputs);

    AudioPriorityModel m_model;
    QCheckBox* m_switch = nullptr;
    QWidget* m_lists = nullptr;
    QVBoxLayout* m_listsLayout = nullptr;
    Base::QueuedWork m_read{QStringLiteral("com.tessary.app.priorityDevices")};
};

} // namespace Features::Sound
