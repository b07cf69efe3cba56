#include "Features/Disks/DiskService.h"

#include "Base/Log/Log.h"
#include "Base/Threads/QueuedWork.h"
#include "Core/Beat/SharedTick.h"
#include "Features/Disks/SMARTReader.h"
#include "Features/Disks/VolumeReader.h"
#include "Platform/Storage/StorageBackends.h"
#include "Platform/Storage/VolumeEjector.h"

#include <QPointer>

#include <chrono>

namespace Features::Disks {

namespace {

double steadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Samples closer together than this give no rates: the counters hardly moved.
constexpr double shortestRateSpan = 0.1;

} // namespace

DiskService::DiskService(Core::SharedTick& tick, Platform::StorageBackends& storage, Platform::DriveSMART& smart)
    : DiskService(tick,
                  Readers{[&volumes = storage.mountedVolumes()] { return VolumeReader::disksFrom(volumes.current()); },
                          [&drives = storage.blockDevices()](const QString& name) { return drives.counters(name); },
                          [&drives = storage.blockDevices(), &smart](const QString& name) {
                              return SMARTReader::health(drives, smart, name);
                          }},
                  storage.volumeEjector(), &steadySeconds)
{
}

DiskService::DiskService(Core::SharedTick& tick, Readers readers, Platform::VolumeEjector& ejector, Clock clock)
    : m_tick(tick)
    , m_readers(std::move(readers))
    , m_ejector(ejector)
    , m_clock(std::move(clock))
    , m_work(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.app.disks.poll")))
{
}

DiskService::~DiskService() = default;

void DiskService::start(double interval)
{
    stop();
    refresh();
    m_beat = m_tick.subscribe(Core::SharedTick::periodOf(interval), [this] { refresh(); });
    m_running = true;
    emit runningChanged();
    Base::Log::disks().notice("Disk monitoring started");
}

void DiskService::stop()
{
    m_beat.reset();
    ++m_generation;
    m_inFlight.reset();
    m_lastCounters.clear();
    m_lastSampleAt.reset();
    if (m_running) {
        m_running = false;
        emit runningChanged();
    }
}

void DiskService::refresh()
{
    if (m_inFlight)
        return;
    const int generation = ++m_generation;
    m_inFlight = generation;
    // Not dropped after a stop: its health readings are kept whoever asked.
    m_work->run(
        [readers = m_readers, cache = m_healthCache, clock = m_clock] { return takeSample(readers, cache, clock()); },
        [this, generation](Sample sample) { receive(std::move(sample), generation); });
}

DiskService::Sample DiskService::takeSample(const Readers& readers, HealthCache health, double now)
{
    Sample sample{readers.volumes(), {}, now, std::move(health)};
    for (Disk& disk : sample.disks) {
        if (auto counters = readers.counters(disk.id))
            sample.counters.insert(disk.id, *counters);
        const auto cached = sample.health.constFind(disk.id);
        if (cached != sample.health.cend() && now - cached->readAt < healthLifetime && now >= cached->readAt) {
            disk.health = cached->health;
            continue;
        }
        disk.health = readers.health(disk.id);
        sample.health.insert(disk.id, {disk.health, now});
    }
    return sample;
}

void DiskService::receive(Sample sample, int generation)
{
    // The readings stand whoever asked for them.
    m_healthCache = std::move(sample.health);
    if (m_inFlight != generation)
        return;
    m_inFlight.reset();
    const double elapsed = m_lastSampleAt ? sample.takenAt - *m_lastSampleAt : 0;
    if (m_lastSampleAt && elapsed > shortestRateSpan) {
        for (Disk& disk : sample.disks) {
            const auto now = sample.counters.constFind(disk.id);
            const auto before = m_lastCounters.constFind(disk.id);
            if (now == sample.counters.cend() || before == m_lastCounters.cend() || now->read < before->read
                || now->written < before->written)
                continue;
            disk.readBytesPerSecond = double(now->read - before->read) / elapsed;
            disk.writeBytesPerSecond = double(now->written - before->written) / elapsed;
        }
    }
    m_lastCounters = std::move(sample.counters);
    m_lastSampleAt = sample.takenAt;
    if (sample.disks != m_disks) {
        m_disks = std::move(sample.disks);
        emit disksChanged();
    }
}

void DiskService::eject(const Disk& disk)
{
    QPointer<DiskService> self(this);
    m_ejector.eject(disk.id, [self, name = disk.name](Base::Result<void> outcome) {
        if (!self)
            return;
        if (outcome) {
            self->setLastError(std::nullopt);
            Base::Log::disks().notice("Ejected {}", Base::pub(name));
            self->refresh();
        } else {
            self->setLastError(QStringLiteral("Could not eject ") + name + QStringLiteral(". ") + outcome.error());
            Base::Log::disks().error("Could not eject {}: {}", Base::pub(name), Base::pub(outcome.error()));
        }
    });
}

void DiskService::setLastError(std::optional<QString> error)
{
    if (error == m_lastError)
        return;
    m_lastError = std::move(error);
    emit lastErrorChanged();
}

} // namespace Features::Disks
