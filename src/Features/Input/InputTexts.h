#pragma once

#include <QString>

namespace Features::Input {

// The input changes' shared sentences.
namespace InputTexts {

// Why the modifying taps cannot run, as a switch's requirement.
QString needsDeviceAccess();
// Why a change has no way to work on this desktop, one sentence each.
QString noFingerCounts();

} // namespace InputTexts

} // namespace Features::Input
