#include "Features/Displays/DisplayPowerService.h"

#include "Base/Log/Log.h"
#include "Core/SystemState/SystemStateRecord.h"
#include "Features/Displays/DisplayLevels.h"
#include "Platform/Desktop/Session/SleepWatcher.h"
#include "Platform/Displays/DisplayOutputs.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QScreen>

namespace Features::Displays {

namespace {

const QString powerArea = QStringLiteral("displays.turnedOff");

} // namespace

DisplayPowerService::DisplayPowerService(Platform::DisplayOutputs& outputs, Core::SystemStateRecord& record,
                                         Platform::SleepWatcher& sleep, QObject* parent)
    : QObject(parent)
    , m_outputs(outputs)
    , m_record(record)
    , m_sleep(sleep)
{
}

QList<DisplayPowerService::Screen> DisplayPowerService::activeScreens()
{
    QList<Screen> screens;
    for (const Platform::DisplayOutput& output : m_outputs.active())
        screens.append({output.id, DisplayLevels::name(output.isBuiltIn, output.edidName), output.isBuiltIn});
    return screens;
}

bool DisplayPowerService::isAvailable()
{
    return m_outputs.isAvailable();
}

Base::Result<void> DisplayPowerService::turnOff(const Screen& screen)
{
    if (!m_outputs.isAvailable())
        return Base::failure(QStringLiteral("Turning a display off is not available on this computer."));
    const QList<Platform::DisplayOutput> active = m_outputs.active();
    const bool isActive =
        std::any_of(active.begin(), active.end(), [&](const auto& output) { return output.id == screen.id; });
    if (!isActive)
        return Base::failure(QStringLiteral("That display is not on."));
    if (active.size() == 1)
        return Base::failure(QStringLiteral("It is the only display that is on."));
    const Base::Result<Platform::OutputPlacement> placement =
        m_outputs.switchOff(screen.id, [this](const Platform::OutputPlacement& about) {
            // Written before the display goes dark, so a crash leaves it known.
            return writeRecord(QList<Platform::OutputPlacement>(m_off) << about);
        });
    if (!placement) {
        writeRecord(m_off);
        return Base::failure(QStringLiteral("Linux refused to turn ") + screen.name + QStringLiteral(" off."));
    }
    QList<Platform::OutputPlacement> off = m_off;
    off.append(*placement);
    setOff(off);
    Base::Log::displays().notice("Turned a display off, {} off now", m_off.size());
    return {};
}

bool DisplayPowerService::turnOn(uint32_t id)
{
    QList<Platform::OutputPlacement> kept;
    bool switched = false;
    for (const Platform::OutputPlacement& placement : std::as_const(m_off)) {
        if (placement.output == id)
            switched = switchOnKeeping(placement, kept);
        else
            kept.append(placement);
    }
    writeRecord(kept);
    setOff(kept);
    return switched;
}

void DisplayPowerService::turnAllOn()
{
    if (m_off.isEmpty())
        return;
    QList<Platform::OutputPlacement> kept;
    for (const Platform::OutputPlacement& placement : std::as_const(m_off))
        switchOnKeeping(placement, kept);
    writeRecord(kept);
    setOff(kept);
    Base::Log::displays().notice("Turned every display back on");
}

int DisplayPowerService::recoverAfterLaunch()
{
    const QList<Platform::OutputPlacement> recorded = readRecord();
    if (recorded.isEmpty())
        return 0;
    QList<Platform::OutputPlacement> kept = m_off;
    for (const Platform::OutputPlacement& placement : recorded)
        switchOnKeeping(placement, kept);
    writeRecord(kept);
    setOff(kept);
    Base::Log::displays().notice("Turned {} displays back on after an unclean exit", recorded.size());
    return int(recorded.size());
}

void DisplayPowerService::screensChanged()
{
    if (m_off.isEmpty())
        return;
    const QList<Platform::DisplayOutput> active = m_outputs.active();
    if (active.isEmpty()) {
        turnAllOn();
        return;
    }
    QList<Platform::OutputPlacement> kept;
    for (const Platform::OutputPlacement& placement : std::as_const(m_off)) {
        const bool back = std::any_of(active.begin(), active.end(), [&](const Platform::DisplayOutput& output) {
            return output.connector == placement.connector && output.key == placement.key;
        });
        if (!back)
            kept.append(placement);
    }
    if (kept.size() == m_off.size())
        return;
    writeRecord(kept);
    setOff(kept);
}

bool DisplayPowerService::switchOnKeeping(const Platform::OutputPlacement& placement,
                                          QList<Platform::OutputPlacement>& kept)
{
    if (m_outputs.switchOn(placement))
        return true;
    if (m_outputs.isPluggedIn(placement))
        kept.append(placement);
    return false;
}

bool DisplayPowerService::writeRecord(const QList<Platform::OutputPlacement>& placements)
{
    QJsonArray entries;
    for (const Platform::OutputPlacement& placement : placements)
        entries.append(placement.toJson());
    return m_record.write(powerArea,
                          entries.isEmpty() ? QJsonObject() : QJsonObject{{QStringLiteral("outputs"), entries}});
}

QList<Platform::OutputPlacement> DisplayPowerService::readRecord()
{
    QList<Platform::OutputPlacement> placements;
    for (const QJsonValue& entry : m_record.read(powerArea).value(QStringLiteral("outputs")).toArray())
        if (const auto placement = Platform::OutputPlacement::fromJson(entry.toObject()))
            placements.append(*placement);
    return placements;
}

void DisplayPowerService::setOff(QList<Platform::OutputPlacement> off)
{
    const bool changed = off != m_off;
    m_off = std::move(off);
    watch(!m_off.isEmpty());
    if (changed)
        emit offChanged();
}

void DisplayPowerService::watch(bool watching)
{
    if (watching == !m_watching.isEmpty())
        return;
    if (!watching) {
        for (const QMetaObject::Connection& connection : std::as_const(m_watching))
            disconnect(connection);
        m_watching.clear();
        return;
    }
    m_watching.append(connect(&m_sleep, &Platform::SleepWatcher::woke, this, &DisplayPowerService::turnAllOn));
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        m_watching.append(connect(app, &QGuiApplication::screenAdded, this, &DisplayPowerService::screensChanged));
        m_watching.append(connect(app, &QGuiApplication::screenRemoved, this, &DisplayPowerService::screensChanged));
    }
}

} // namespace Features::Displays
