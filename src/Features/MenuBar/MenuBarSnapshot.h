#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace Features::MenuBar {

// One plain copy of the readings the readouts need, taken from the
// monitoring services as they stand; a reading is absent while its service
// is not running.
struct MenuBarSnapshot {
    struct Memory {
        quint64 used = 0;
        quint64 total = 0;
        QString pressure; // "Normal", "Caution" or "Critical"
        bool operator==(const Memory&) const = default;
    };
    struct Battery {
        int percentage = 0;
        QString stateLabel;
        bool isCharging = false;
        bool isOnBattery = false;
        std::optional<double> timeRemaining; // seconds to empty or to full
        std::optional<double> temperatureCelsius;
        std::optional<double> watts;
        bool operator==(const Battery&) const = default;
    };
    struct Network {
        double down = 0; // bytes per second
        double up = 0;
        bool operator==(const Network&) const = default;
    };
    struct Timer {
        enum class Kind { countdown, focus, shortBreak, longBreak };
        QString title;
        QString clock;
        Kind kind = Kind::countdown;
        bool operator==(const Timer&) const = default;
    };
    struct InputSource {
        QString abbreviation;
        QString name;
        bool operator==(const InputSource&) const = default;
    };
    // A sensor's reading, or why there is none: no such sensor (or the
    // sensor service is stopped), or a sensor with no value now.
    struct Sensor {
        enum class Kind { value, absent, quiet };
        Kind kind = Kind::absent;
        double reading = 0;

        static Sensor value(double reading) { return {Kind::value, reading}; }
        static Sensor absent() { return {}; }
        static Sensor quiet() { return {Kind::quiet, 0}; }
        // Nothing listed: absent; listed without values: quiet; else the largest.
        static Sensor hottest(const QList<std::optional<double>>& values);

        bool operator==(const Sensor&) const = default;
    };
    struct Peripheral {
        QString id;
        QString name;
        int percent = 0;
        bool operator==(const Peripheral&) const = default;
    };
    struct Disk {
        qint64 totalBytes = 0;
        qint64 freeBytes = 0;
        std::optional<double> readBytesPerSecond;
        std::optional<double> writeBytesPerSecond;
        bool operator==(const Disk&) const = default;
    };

    std::optional<double> cpu; // busy fraction 0...1
    QList<double> cpuHistory;  // oldest first
    std::optional<Memory> memory;
    QList<double> memoryHistory;
    std::optional<double> gpu;
    QList<double> gpuHistory;
    std::optional<Battery> battery;
    std::optional<Network> network;
    std::optional<Timer> timer;
    std::optional<InputSource> inputSource;
    Sensor cpuTemperature;
    Sensor gpuTemperature;
    Sensor systemPower;
    // None, not empty, while the accessory service is not running.
    std::optional<QList<Peripheral>> peripherals;
    std::optional<Disk> startupDisk;
    std::optional<int> usbCount;

    bool operator==(const MenuBarSnapshot&) const = default;
};

} // namespace Features::MenuBar
