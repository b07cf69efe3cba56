#pragma once

#include "Features/Input/Keys/QuitGuardSignal.h"

namespace Features::Input {

// The sentences of the quit guard's overlays, naming the chord, what it
// does and the app ("the app" when nothing names it).
namespace QuitGuardTexts {

QString holding(int64_t keyCode, const std::optional<QString>& appName);
QString pressAgain(int64_t keyCode, const std::optional<QString>& appName);

} // namespace QuitGuardTexts

} // namespace Features::Input
