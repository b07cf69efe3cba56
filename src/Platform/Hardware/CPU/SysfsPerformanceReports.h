#pragma once

#include "Platform/Hardware/CPU/PerformanceReports.h"

#include <QStringList>

namespace Platform::Linux {

// Performance channels from sysfs, under the groups the system's readers ask
// for:
// - "CPU Stats" / "CPU Complex Performance States": one state channel per
//   cpufreq policy with statistics, named "PCPU<policy>", or "ECPU<policy>"
//   for the policies with the lowest top frequency when the top frequencies
//   differ. State 0 is "IDLE" with residency 0 (cpufreq does not tell idle
//   time apart); then one state per frequency, lowest first, named by its
//   frequency in kHz, with its residency in milliseconds.
// - "Energy Model": "CPU Energy" and "GPU Energy" in microjoules from the
//   RAPL zones of the powercap class (see the zone table). The counters are
//   often readable by root only; such zones are simply left out.
// What exists is found once, at construction; `sysfsRoot` lets tests point
// it at a fixture tree.
class SysfsPerformanceReports : public PerformanceReports {
public:
    explicit SysfsPerformanceReports(QString sysfsRoot = QStringLiteral("/sys"));

    bool isAvailable() override;
    QList<Channel> channels(const QString& group, const std::optional<QString>& subgroup) override;
    std::optional<QList<Reading>> sample(const QList<Channel>& channels) override;

    // A time_in_state text as a channel's states: the idle state, then one
    // per frequency (named by its kHz), lowest first; nothing unless every
    // line is well formed.
    static std::optional<QList<State>> statesFrom(const QByteArray& timeInState);

private:
    struct Source {
        Channel channel;
        QString statesFile;         // a state channel's time_in_state
        QStringList counterFiles;   // an energy channel's energy_uj files
        QList<qint64> counterRanges;
    };

    void findPerformanceStates();
    void findEnergyCounters();
    std::optional<Reading> read(const Source& source) const;

    QString m_root;
    QList<Source> m_sources;
};

} // namespace Platform::Linux
