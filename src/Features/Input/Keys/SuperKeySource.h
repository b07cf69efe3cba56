#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace Features::Input {

// The key that becomes the super key. Caps Lock reaches the tap as F18.
enum class SuperKeySource { capsLock, rightCommand, rightOption };

namespace SuperKeySources {

// Any other text is Caps Lock.
SuperKeySource fromName(const QString& name);
QString name(SuperKeySource source);
int64_t keyCode(SuperKeySource source);
// The device-dependent flag bit the key sets while down; none for Caps Lock.
std::optional<uint64_t> deviceBit(SuperKeySource source);

} // namespace SuperKeySources

} // namespace Features::Input
