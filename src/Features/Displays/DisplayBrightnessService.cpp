#include "Features/Displays/DisplayBrightnessService.h"

#include "Base/Log/Log.h"
#include "Core/Beat/SharedTick.h"
#include "Features/Displays/DisplayLevels.h"
#include "Features/Displays/DisplaysSettings.h"
#include "Features/Displays/SoftwareDimming.h"
#include "Platform/Desktop/Session/SleepWatcher.h"
#include "Platform/Displays/DdcDisplays.h"
#include "Platform/Displays/DisplayOutputs.h"
#include "Platform/Displays/DisplaysBackends.h"
#include "Platform/Displays/PanelBacklight.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <thread>

namespace Features::Displays {

namespace {

constexpr uint8_t luminanceCode = 0x10;
constexpr uint8_t speakerVolumeCode = 0x62;
constexpr auto softwareSaveDelay = std::chrono::milliseconds(120);

} // namespace

DisplayBrightnessService::DisplayBrightnessService(Core::SharedTick& tick, Platform::DisplaysBackends& platform,
                                                   Platform::SleepWatcher& sleep, DisplaysSettings& settings,
                                                   SoftwareDimming& dimming, QObject* parent)
    : QObject(parent)
    , m_tick(tick)
    , m_outputs(platform.outputs())
    , m_backlight(platform.panelBacklight())
    , m_ddc(platform.ddc())
    , m_sleep(sleep)
    , m_settings(settings)
    , m_dimming(dimming)
{
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(softwareSaveDelay);
    connect(&m_saveTimer, &QTimer::timeout, this, &DisplayBrightnessService::saveSoftwareLevels);
}

DisplayBrightnessService::~DisplayBrightnessService() = default;

void DisplayBrightnessService::start(std::chrono::milliseconds interval)
{
    stop();
    refresh();
    m_beat = m_tick.subscribe(interval, [this] { tick(); });
    const auto changed = [this] {
        refresh();
        reapplySoftwareDimming();
    };
    m_watching.append(connect(&m_sleep, &Platform::SleepWatcher::woke, this, changed));
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        m_watching.append(connect(app, &QGuiApplication::screenAdded, this, changed));
        m_watching.append(connect(app, &QGuiApplication::screenRemoved, this, changed));
    }
}

void DisplayBrightnessService::stop()
{
    m_beat.reset();
    for (const QMetaObject::Connection& connection : std::as_const(m_watching))
        disconnect(connection);
    m_watching.clear();
    if (m_saveTimer.isActive()) {
        m_saveTimer.stop();
        saveSoftwareLevels();
    }
}

Display DisplayBrightnessService::describe(uint32_t id, const QString& key, bool isBuiltIn) const
{
    Display display;
    display.id = id;
    display.name = DisplayLevels::name(isBuiltIn, m_states.value(id).edidName);
    display.isBuiltIn = isBuiltIn;
    display.key = key;
    if (isBuiltIn) {
        display.brightness = m_backlight.level();
        display.control = display.brightness ? Display::Control::builtIn : Display::Control::unavailable;
    } else if (m_verdicts.value(key)) {
        display.control = Display::Control::ddc;
        if (const auto level = m_ddcLevels.constFind(key); level != m_ddcLevels.cend())
            display.brightness = *level;
        if (const auto volume = m_speakerLevels.constFind(key); volume != m_speakerLevels.cend())
            display.speakerVolume = *volume;
    } else {
        display.control = Display::Control::software;
        display.brightness = m_unsavedLevels.contains(key) ? m_unsavedLevels.value(key)
                                                            : m_settings.softwareBrightness().value(key, 1.0);
    }
    return display;
}

void DisplayBrightnessService::refresh()
{
    QList<Display> displays;
    QList<Display> unprobed;
    m_states.clear();
    for (const Platform::DisplayOutput& output : m_outputs.active()) {
        m_states.insert(output.id, {output.connector, output.edid, output.edidName});
        Display display = describe(output.id, output.key, output.isBuiltIn);
        if (!output.isBuiltIn && !m_verdicts.contains(output.key))
            unprobed.append(display);
        displays.append(display);
    }
    DisplayLevels::sortForShowing(displays);
    publish(displays);
    probe(unprobed);
    for (const Display& display : std::as_const(m_displays))
        if (display.control == Display::Control::ddc) {
            if (!m_writes.isSending(display.id))
                readDdcLevel(display.id);
            readSpeakerLevel(display.id);
        }
}

void DisplayBrightnessService::publish(QList<Display> displays)
{
    if (displays == m_displays)
        return;
    m_displays = std::move(displays);
    emit displaysChanged();
}

void DisplayBrightnessService::probe(const QList<Display>& unprobed)
{
    bool anyExternal = false;
    for (const Display& display : std::as_const(m_displays))
        anyExternal = anyExternal || !display.isBuiltIn;
    if (!anyExternal)
        return;
    if (m_probing) {
        m_probeAgain = true;
        return;
    }
    m_probing = true;
    // The bus is scanned afresh: a display may have moved to another port.
    QHash<QString, QByteArray> edids;
    QSet<QString> asking;
    for (const Display& display : std::as_const(m_displays))
        if (!display.isBuiltIn)
            edids.insert(display.key, m_states.value(display.id).edid);
    for (const Display& display : unprobed)
        asking.insert(display.key);
    // Displays are paired with the bus by their EDID: without one, none can
    // be, and the bus (and the DDC library) is left alone.
    if (std::all_of(edids.cbegin(), edids.cend(), [](const QByteArray& edid) { return edid.isEmpty(); })) {
        m_probing = false;
        m_channels.clear();
        return;
    }
    m_ddcQueue.run(
        [&ddc = m_ddc, edids, asking] {
            ProbeResult result;
            const QList<QByteArray> found = ddc.edids();
            for (auto it = edids.cbegin(); it != edids.cend(); ++it) {
                const qsizetype channel = it.value().isEmpty() ? -1 : found.indexOf(it.value());
                if (channel < 0)
                    continue;
                result.channels.insert(it.key(), int(channel));
                if (!asking.contains(it.key()))
                    continue;
                const std::optional<Platform::DdcReply> reply = ddc.query(int(channel), luminanceCode);
                result.answers.insert(it.key(), reply ? reply->level(luminanceCode, false) : std::nullopt);
            }
            return result;
        },
        [this](const ProbeResult& result) { probed(result); });
}

void DisplayBrightnessService::probed(const ProbeResult& result)
{
    m_probing = false;
    m_channels = result.channels;
    for (auto it = result.answers.cbegin(); it != result.answers.cend(); ++it) {
        if (m_verdicts.contains(it.key()))
            continue;
        m_verdicts.insert(it.key(), it.value().has_value());
        if (!it.value()) {
            for (const Display& display : std::as_const(m_displays))
                if (display.key == it.key())
                    Base::Log::displays().notice("Display {} does not answer DDC/CI; using software dimming",
                                                 Base::pub(display.id));
            continue;
        }
        m_ddcMaximums.insert(it.key(), it.value()->maximum);
        m_ddcLevels.insert(it.key(), double(it.value()->current) / it.value()->maximum);
        // Leaving software dimming: its ramps go back to what they were.
        for (const Display& display : std::as_const(m_displays))
            if (display.key == it.key())
                m_dimming.restore(m_states.value(display.id).connector, display.key);
    }
    QList<Display> displays = m_displays;
    for (Display& display : displays)
        display = describe(display.id, display.key, display.isBuiltIn);
    publish(displays);
    for (const Display& display : std::as_const(m_displays))
        if (result.answers.value(display.key).has_value())
            readSpeakerLevel(display.id);
    if (isRunning())
        reapplySoftwareDimming();
    if (m_probeAgain) {
        m_probeAgain = false;
        refresh();
    }
}

std::optional<uint32_t> DisplayBrightnessService::displayOn(const QString& connector) const
{
    for (auto it = m_states.cbegin(); it != m_states.cend(); ++it)
        if (it.value().connector == connector)
            return it.key();
    return std::nullopt;
}

Display* DisplayBrightnessService::published(uint32_t display)
{
    for (Display& known : m_displays)
        if (known.id == display)
            return &known;
    return nullptr;
}

std::optional<int> DisplayBrightnessService::channel(uint32_t display) const
{
    for (const Display& known : m_displays)
        if (known.id == display) {
            const auto found = m_channels.constFind(known.key);
            if (found != m_channels.cend())
                return *found;
        }
    return std::nullopt;
}

void DisplayBrightnessService::setBrightness(double level, uint32_t display)
{
    const double clamped = std::clamp(level, 0.0, 1.0);
    Display* entry = published(display);
    if (!entry)
        return;
    entry->brightness = clamped;
    const Display acting = *entry;
    emit displaysChanged();
    switch (acting.control) {
    case Display::Control::builtIn:
        m_backlight.setLevel(clamped);
        break;
    case Display::Control::ddc: {
        const auto maximum = m_ddcMaximums.constFind(acting.key);
        m_ddcLevels.insert(acting.key, clamped);
        sendDdc(display, DisplayLevels::ddcValue(
                             clamped, maximum == m_ddcMaximums.cend() ? std::nullopt : std::optional<int>(*maximum)));
        break;
    }
    case Display::Control::software:
        // At full level the display gets its own ramps back.
        if (clamped >= 0.999)
            m_dimming.restore(m_states.value(display).connector, acting.key);
        else
            m_dimming.dim(display, m_states.value(display).connector, acting.key, clamped);
        keepSoftwareLevel(acting.key, clamped);
        break;
    case Display::Control::unavailable:
        break;
    }
}

void DisplayBrightnessService::sendDdc(uint32_t display, int value)
{
    if (m_writes.offer(display, value, channel(display).has_value()))
        drainDdc(display);
}

std::optional<DisplayBrightnessService::DdcWrite> DisplayBrightnessService::nextWrite(DdcWrites& writes,
                                                                                       uint32_t display) const
{
    const std::optional<int> value = writes.take(display);
    const std::optional<int> onChannel = channel(display);
    if (!value || !onChannel) {
        // A value taken while the display has no channel is dropped.
        writes.finish(display);
        return std::nullopt;
    }
    return DdcWrite{*onChannel, uint16_t(std::clamp(*value, 0, 0xFFFF))};
}

void DisplayBrightnessService::drainDdc(uint32_t display)
{
    const std::optional<DdcWrite> next = nextWrite(m_writes, display);
    if (!next) {
        readDdcLevel(display);
        return;
    }
    m_ddcQueue.run(
        [&ddc = m_ddc, index = next->channel, sent = next->value] {
            if (ddc.set(index, luminanceCode, sent))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            return ddc.set(index, luminanceCode, sent);
        },
        [this, display](bool written) {
            if (!written)
                Base::Log::displays().notice("DDC write to display {} failed twice", display);
            drainDdc(display);
        });
}

void DisplayBrightnessService::readDdcLevel(uint32_t display)
{
    const std::optional<int> onChannel = channel(display);
    if (!onChannel || m_writes.isSending(display))
        return;
    m_ddcQueue.run([&ddc = m_ddc, index = *onChannel] { return ddc.query(index, luminanceCode); },
                   [this, display](const std::optional<Platform::DdcReply>& reply) {
                       const std::optional<Platform::DdcLevel> level =
                           reply ? reply->level(luminanceCode, false) : std::nullopt;
                       Display* entry = published(display);
                       if (!level || level->maximum < 1 || !entry)
                           return;
                       const double read = double(level->current) / level->maximum;
                       m_ddcLevels.insert(entry->key, read);
                       if (m_writes.isSending(display) || m_writes.isPending(display)
                           || entry->control != Display::Control::ddc || entry->brightness == read)
                           return;
                       entry->brightness = read;
                       emit displaysChanged();
                   });
}

void DisplayBrightnessService::readSpeakerLevel(uint32_t display)
{
    const Display* entry = published(display);
    const std::optional<int> onChannel = channel(display);
    if (!entry || !onChannel || m_speakerWrites.isSending(display))
        return;
    const QString key = entry->key;
    if (m_speakerChecked.contains(key) && !m_speakerMaximums.contains(key))
        return;
    m_speakerChecked.insert(key);
    m_ddcQueue.run([&ddc = m_ddc, index = *onChannel] { return ddc.query(index, speakerVolumeCode); },
                   [this, display, key](const std::optional<Platform::DdcReply>& reply) {
                       // Speakers count only when the display says it supports them.
                       const std::optional<Platform::DdcLevel> level =
                           reply ? reply->level(speakerVolumeCode, true) : std::nullopt;
                       if (!level)
                           return;
                       const double read = double(level->current) / level->maximum;
                       m_speakerMaximums.insert(key, level->maximum);
                       m_speakerLevels.insert(key, read);
                       Display* shown = published(display);
                       if (!shown || shown->control != Display::Control::ddc || m_speakerWrites.isSending(display)
                           || m_speakerWrites.isPending(display) || shown->speakerVolume == read)
                           return;
                       shown->speakerVolume = read;
                       emit displaysChanged();
                   });
}

void DisplayBrightnessService::setSpeakerVolume(double level, uint32_t display)
{
    Display* entry = published(display);
    if (!entry || entry->control != Display::Control::ddc)
        return;
    const auto maximum = m_speakerMaximums.constFind(entry->key);
    if (maximum == m_speakerMaximums.cend())
        return;
    const double clamped = std::clamp(level, 0.0, 1.0);
    entry->speakerVolume = clamped;
    m_speakerLevels.insert(entry->key, clamped);
    const int value = DisplayLevels::ddcValue(clamped, *maximum);
    emit displaysChanged();
    // Without a channel the drain drops the value: speakers keep no pending level.
    if (m_speakerWrites.offer(display, value, true))
        drainSpeaker(display);
}

void DisplayBrightnessService::drainSpeaker(uint32_t display)
{
    const std::optional<DdcWrite> next = nextWrite(m_speakerWrites, display);
    if (!next)
        return;
    m_ddcQueue.run([&ddc = m_ddc, index = next->channel,
                    sent = next->value] { return ddc.set(index, speakerVolumeCode, sent); },
                   [this, display](bool written) {
                       if (!written)
                           Base::Log::displays().notice("DDC speaker volume write to display {} failed", display);
                       drainSpeaker(display);
                   });
}

void DisplayBrightnessService::keepSoftwareLevel(const QString& key, double level)
{
    m_unsavedLevels.insert(key, level);
    m_saveTimer.start();
}

void DisplayBrightnessService::saveSoftwareLevels()
{
    for (auto it = m_unsavedLevels.cbegin(); it != m_unsavedLevels.cend(); ++it)
        m_settings.setSoftwareBrightness(it.key(), it.value());
    m_unsavedLevels.clear();
}

void DisplayBrightnessService::tick()
{
    for (Display& display : m_displays)
        if (display.control == Display::Control::builtIn) {
            const std::optional<double> level = m_backlight.level();
            if (level && display.brightness != level) {
                display.brightness = level;
                emit displaysChanged();
            }
        }
}

void DisplayBrightnessService::reapplySoftwareDimming()
{
    for (const Display& display : std::as_const(m_displays))
        // An external display not yet probed keeps its ramps.
        if (display.control == Display::Control::software && m_verdicts.contains(display.key)
            && display.brightness.value_or(1.0) < 1.0)
            m_dimming.dim(display.id, m_states.value(display.id).connector, display.key,
                          std::clamp(display.brightness.value_or(1.0), 0.0, 1.0));
}

void DisplayBrightnessService::restoreSoftwareDimming()
{
    m_dimming.restoreAll();
}

QList<Display> DisplayBrightnessService::adjustableDisplays() const
{
    QList<Display> adjustable;
    for (const Display& display : m_displays)
        if (display.control == Display::Control::builtIn || display.control == Display::Control::ddc)
            adjustable.append(display);
    return adjustable;
}

} // namespace Features::Displays
