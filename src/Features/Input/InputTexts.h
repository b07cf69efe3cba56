#pragma once

#include <QString>

namespace Features::Input {

// The input changes' shared sentences.
namespace InputTexts {

// Why the modifying taps cannot run, as a switch's requirement; it names
// the helper installed beside the program.
QString needsDeviceAccess();
// The setup presets' note for the keyboard section while the access is not given.
QString presetNote();
// Why a change has no way to work on this desktop, one sentence each.
QString noFingerCounts();

} // namespace InputTexts

} // namespace Features::Input
