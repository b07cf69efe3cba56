#pragma once

#include <QStringView>

#include <optional>

namespace Features::Timers {

enum class FocusPhase { work, rest, longRest };

// The phase's stored name, and back; an unknown name gives nothing.
QStringView focusPhaseName(FocusPhase phase);
std::optional<FocusPhase> focusPhaseNamed(QStringView name);

} // namespace Features::Timers
