#pragma once

#include "Features/Battery/PowerSample.h"

#include <QByteArray>
#include <QList>

#include <optional>
#include <utility>

namespace Features::Battery {

// The battery's charge over the last six hours: at most one sample every
// five minutes, at most 200, oldest first while the clock runs forward.
struct PowerHistory {
    QList<PowerSample> samples;

    static constexpr double window = 21600; // seconds
    static constexpr double spacing = 300;  // seconds between samples
    static constexpr double gap = 600;      // a longer pause splits the line
    static constexpr double ahead = 60;     // samples this far ahead still show
    static constexpr int capacity = 200;

    // Adds a sample unless the last one is less than five minutes older;
    // gives whether it did.
    bool record(int percentage, bool isCharging, const QDateTime& at);

    // The samples from six hours before `now` to a minute after it.
    QList<PowerSample> points(const QDateTime& now) const;
    // The visible samples, split where more than ten minutes pass.
    QList<QList<PowerSample>> segments(const QDateTime& now) const;
    // The first and last visible sample, when there are two or more.
    std::optional<std::pair<PowerSample, PowerSample>> summary(const QDateTime& now) const;

    // The history file: a JSON array of {"at", "percentage", "isCharging"},
    // "at" in seconds since 1 January 2001 UTC.
    QByteArray toJson() const;
    // Nothing for anything but a well-formed array of well-formed samples.
    static std::optional<PowerHistory> fromJson(const QByteArray& json);

    bool operator==(const PowerHistory&) const = default;

private:
    void trim(const QDateTime& now);
};

} // namespace Features::Battery
