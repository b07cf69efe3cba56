#pragma once

#include <QHash>
#include <QIcon>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QVBoxLayout;

namespace Platform {
class AudioOutputDevices;
class AudioOutputWatch;
}

namespace Shell {
class PanelSoundModel;
}

namespace UI {
class PanelCard;
class PanelWarningLine;
class SliderModule;
}

namespace Features::Sound {

class VolumeMixerService;

namespace mixerSection {
class AppBlock;
class InputCard;
class OutputCard;
} // namespace mixerSection

// The panel's volume mixer: the default output's level, the output and
// system-sound pickers, the microphone, one block per app with its level,
// mute, reset and output, the own-audio note and the last failed switch.
// Everything shown is the mixer's published state; every control calls one
// of its operations. Blocks are kept while the list of apps stays the same,
// so a redraw never interrupts a drag.
class VolumeMixerSection : public QWidget {
    Q_OBJECT
public:
    // An app's icon from its desktop entry, by desktop id; null for none.
    using AppIcon = std::function<QIcon(const QString& desktopId)>;

    VolumeMixerSection(VolumeMixerService& service, Platform::AudioOutputDevices& outputs, AppIcon icon = {},
                       QWidget* parent = nullptr);
    ~VolumeMixerSection() override;

    Shell::PanelSoundModel& sound() { return *m_sound; }

    // The icon an app's block shows: its desktop entry's, else the theme's
    // icon its stream names (a plain name only: any program sets it), else
    // the theme's generic sound icon.
    static QIcon iconOf(const QString& desktopId, const QString& iconName, const AppIcon& fromEntry);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void showSound();
    void showDevices();
    void showApps();

    VolumeMixerService& m_service;
    Platform::AudioOutputDevices& m_outputs;
    AppIcon m_icon;
    std::unique_ptr<Shell::PanelSoundModel> m_sound;
    QVBoxLayout* m_layout;
    UI::SliderModule* m_soundSlider = nullptr;
    // Kept while shown: the Sound slider follows the server's changes.
    std::unique_ptr<Platform::AudioOutputWatch> m_soundWatch;
    mixerSection::OutputCard* m_outputCard;
    mixerSection::InputCard* m_inputCard;
    UI::PanelCard* m_appsCard;
    QVBoxLayout* m_appsLayout;
    QLabel* m_noApps;
    QList<mixerSection::AppBlock*> m_blocks;
    UI::PanelCard* m_noteCard;
    UI::PanelCard* m_errorCard;
    UI::PanelWarningLine* m_error;
};

} // namespace Features::Sound
