#pragma once

#include "Base/Threads/QueuedWork.h"
#include "Features/Displays/DdcWrites.h"
#include "Features/Displays/Display.h"
#include "Platform/Displays/DdcReply.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QTimer>

#include <chrono>
#include <optional>

namespace Platform {
class DisplaysBackends;
class DisplayOutputs;
class DdcDisplays;
class PanelBacklight;
class SleepWatcher;
}

namespace Core {
class SharedTick;
class TickSubscription;
}

namespace Features::Displays {

class DisplaysSettings;
class SoftwareDimming;

// Every lit display and how its brightness is driven: the laptop panel's
// backlight, DDC/CI for an external display that answers it, else its
// gamma ramps. DDC/CI traffic runs on one queue off the GUI thread; writes
// to a display are coalesced, the newest level winning. An external display
// is `software` until its probe has answered, and its ramps are left alone
// until then. GUI thread.
class DisplayBrightnessService : public QObject {
    Q_OBJECT
public:
    DisplayBrightnessService(Core::SharedTick& tick, Platform::DisplaysBackends& platform,
                             Platform::SleepWatcher& sleep, DisplaysSettings& settings, SoftwareDimming& dimming,
                             QObject* parent = nullptr);
    ~DisplayBrightnessService() override;

    // Built-in first, then by name.
    const QList<Display>& displays() const { return m_displays; }
    // Those whose brightness really changes: a backlight or DDC/CI, in order.
    QList<Display> adjustableDisplays() const;
    bool isRunning() const { return m_beat != nullptr; }
    // The listed display on the output of that connector ("DP-1").
    std::optional<uint32_t> displayOn(const QString& connector) const;
    // Whether a DDC/CI probe is out.
    bool isProbing() const { return m_probing; }

    void start(std::chrono::milliseconds interval);
    // Writes pending software levels; the ramps stay as they are (callers
    // restore them first).
    void stop();
    // Lists the displays again and probes new external ones.
    void refresh();
    // Acts on the display's published control, whatever the caller saw.
    void setBrightness(double level, uint32_t display);
    // The display's own speakers, for a DDC/CI display that reported their
    // level; nothing for any other.
    void setSpeakerVolume(double level, uint32_t display);
    // Dims every software display to its level again.
    void reapplySoftwareDimming();
    // Puts back the ramps of every display dimmed in software.
    void restoreSoftwareDimming();

signals:
    void displaysChanged();

private:
    struct ProbeResult {
        QHash<QString, int> channels;
        QHash<QString, std::optional<Platform::DdcLevel>> answers;
    };
    struct DisplayState {
        QString connector;
        QByteArray edid;
        QString edidName;
    };

    struct DdcWrite {
        int channel = 0;
        uint16_t value = 0;
    };

    void publish(QList<Display> displays);
    Display describe(uint32_t id, const QString& key, bool isBuiltIn) const;
    void probe(const QList<Display>& unprobed);
    void probed(const ProbeResult& result);
    void tick();
    Display* published(uint32_t display);
    std::optional<int> channel(uint32_t display) const;
    // The display's newest waiting value and its channel; none, and the
    // display no longer sending, when nothing waits or it has no channel.
    std::optional<DdcWrite> nextWrite(DdcWrites& writes, uint32_t display) const;
    void sendDdc(uint32_t display, int value);
    void drainDdc(uint32_t display);
    void readDdcLevel(uint32_t display);
    void readSpeakerLevel(uint32_t display);
    void drainSpeaker(uint32_t display);
    void keepSoftwareLevel(const QString& key, double level);
    void saveSoftwareLevels();

    Core::SharedTick& m_tick;
    Platform::DisplayOutputs& m_outputs;
    Platform::PanelBacklight& m_backlight;
    Platform::DdcDisplays& m_ddc;
    Platform::SleepWatcher& m_sleep;
    DisplaysSettings& m_settings;
    SoftwareDimming& m_dimming;

    QList<Display> m_displays;
    QHash<uint32_t, DisplayState> m_states;
    // By display key, kept for the life of the process.
    QHash<QString, bool> m_verdicts;
    QHash<QString, int> m_ddcMaximums;
    QHash<QString, double> m_ddcLevels;
    // Display key to the DDC/CI channel of the last probe.
    QHash<QString, int> m_channels;
    DdcWrites m_writes;
    // Keys asked once for a speaker level; one that gave none is not asked again.
    QSet<QString> m_speakerChecked;
    QHash<QString, int> m_speakerMaximums;
    QHash<QString, double> m_speakerLevels;
    DdcWrites m_speakerWrites;
    bool m_probing = false;
    bool m_probeAgain = false;

    QHash<QString, double> m_unsavedLevels;
    QTimer m_saveTimer;
    std::unique_ptr<Core::TickSubscription> m_beat;
    QList<QMetaObject::Connection> m_watching;
    Base::QueuedWork m_ddcQueue{QStringLiteral("com.tessary.app.displays.ddc")};
};

} // namespace Features::Displays
