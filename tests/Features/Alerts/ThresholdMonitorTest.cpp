#include "Features/Alerts/ThresholdMonitor.h"

#include "Core/Settings/Records/Threshold.h"

#include <gtest/gtest.h>

#include <cmath>

using Core::Threshold;
using Features::Alerts::ThresholdMonitor;

namespace {

Threshold builtIn(const char* id)
{
    return *Threshold::find(Threshold::defaults(), QString::fromLatin1(id));
}

struct Reading {
    double value;
    double at;
    bool fires;
};

void expectReadings(ThresholdMonitor& monitor, const Threshold& threshold, const QList<Reading>& readings)
{
    for (const Reading& reading : readings)
        EXPECT_EQ(monitor.shouldNotify(threshold, reading.value, reading.at), reading.fires)
            << threshold.id.toStdString() << " at " << reading.value << " (t=" << reading.at << ")";
}

} // namespace

TEST(ThresholdMonitorTest, FiresOncePerCrossingAndRearmsPastTheMarginAfterTheCooldown)
{
    ThresholdMonitor monitor;
    const Threshold battery = builtIn("battery.low"); // below 20, hysteresis 5, cooldown 1800 s
    expectReadings(monitor, battery,
                   {{30, 0, false}, {20, 10, true}, {18, 20, false}, {15, 30, false},
                    // within 20 + 5 it stays triggered
                    {22, 40, false}, {24, 50, false}, {19, 60, false},
                    // 26 re-arms, but the cooldown holds the next crossing back
                    {26, 70, false}, {19, 80, false}, {18, 1809, false}, {18, 1810, true}});

    const Threshold cpu = builtIn("cpu.high"); // above 90, hysteresis 15
    Threshold cpuOn = cpu;
    cpuOn.isEnabled = true;
    expectReadings(monitor, cpuOn, {{90, 0, true}, {80, 1, false}, {74.9, 2, false}});
    EXPECT_FALSE(monitor.states().value(cpuOn.id).isTriggered);
}

TEST(ThresholdMonitorTest, AReadingExactlyAtTheMarginDoesNotRearm)
{
    ThresholdMonitor monitor;
    Threshold battery = builtIn("battery.low"); // below 20, hysteresis 5
    battery.cooldown = 0;
    expectReadings(monitor, battery, {{19, 0, true}, {25, 1, false}, {19, 2, false}, {25.5, 3, false}, {19, 4, true}});
    Threshold cpu = builtIn("cpu.high"); // above 90, hysteresis 15
    cpu.isEnabled = true;
    cpu.cooldown = 0;
    expectReadings(monitor, cpu, {{91, 0, true}, {75, 1, false}, {91, 2, false}, {74.5, 3, false}, {91, 4, true}});
}

TEST(ThresholdMonitorTest, OffThresholdsLoseTheirStateAndNotANumberChangesNothing)
{
    ThresholdMonitor monitor;
    Threshold cpu = builtIn("cpu.high");
    cpu.isEnabled = true;
    ASSERT_TRUE(monitor.shouldNotify(cpu, 95, 0));
    cpu.isEnabled = false;
    EXPECT_FALSE(monitor.shouldNotify(cpu, 95, 1));
    EXPECT_FALSE(monitor.states().contains(cpu.id));
    cpu.isEnabled = true;
    EXPECT_TRUE(monitor.shouldNotify(cpu, 95, 2)); // no cooldown: the state was forgotten

    const auto before = monitor.states().value(cpu.id);
    EXPECT_FALSE(monitor.shouldNotify(cpu, std::nan(""), 3));
    EXPECT_EQ(monitor.states().value(cpu.id), before);
}

TEST(ThresholdMonitorTest, EachIdKeepsItsOwnState)
{
    ThresholdMonitor monitor;
    Threshold first = builtIn("bluetooth.low");
    Threshold second = first;
    first.id += QStringLiteral("/A");
    second.id += QStringLiteral("/B");
    EXPECT_TRUE(monitor.shouldNotify(first, 10, 0));
    EXPECT_TRUE(monitor.shouldNotify(second, 10, 1));
    EXPECT_FALSE(monitor.shouldNotify(first, 10, 2));
}
