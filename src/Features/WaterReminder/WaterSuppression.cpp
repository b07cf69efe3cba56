#include "Features/WaterReminder/WaterSuppression.h"

#include <array>
#include <utility>

namespace Features::WaterReminder {

namespace {

using WaterReason = WaterSuppression::Reason;

const std::array<std::pair<WaterReason, const char*>, 10> waterReasonNames{{
    {WaterReason::presenting, "presenting"},
    {WaterReason::fullScreen, "fullScreen"},
    {WaterReason::camera, "camera"},
    {WaterReason::microphone, "microphone"},
    {WaterReason::idle, "idle"},
    {WaterReason::locked, "locked"},
    {WaterReason::displayAsleep, "displayAsleep"},
    {WaterReason::keyboardCleaning, "keyboardCleaning"},
    {WaterReason::focusWork, "focusWork"},
    {WaterReason::alreadyShowing, "alreadyShowing"},
}};

} // namespace

std::optional<WaterSuppression::Reason> WaterSuppression::reason(const Readings& readings, bool waitsForBreak)
{
    // The order is the rule's, not the cases': a locked screen during a
    // presentation reads "locked".
    if (readings.locked)
        return Reason::locked;
    if (readings.displayAsleep)
        return Reason::displayAsleep;
    if (readings.keyboardCleaning)
        return Reason::keyboardCleaning;
    if (readings.presenting)
        return Reason::presenting;
    if (readings.fullScreen)
        return Reason::fullScreen;
    if (readings.camera)
        return Reason::camera;
    if (readings.microphone)
        return Reason::microphone;
    if (readings.idleSeconds && *readings.idleSeconds > idleLimit)
        return Reason::idle;
    if (waitsForBreak && readings.focusWork)
        return Reason::focusWork;
    if (readings.alreadyShowing)
        return Reason::alreadyShowing;
    return std::nullopt;
}

QString WaterSuppression::rawValue(Reason reason)
{
    for (const auto& [value, name] : waterReasonNames)
        if (value == reason)
            return QString::fromLatin1(name);
    return {};
}

std::optional<WaterSuppression::Reason> WaterSuppression::fromRawValue(const QString& raw)
{
    for (const auto& [value, name] : waterReasonNames)
        if (raw == QLatin1String(name))
            return value;
    return std::nullopt;
}

} // namespace Features::WaterReminder
