#pragma once

#include <QByteArray>

namespace Platform::Linux {

// Whether this account may read a keyboard or mouse node under
// `inputFolder` and write the virtual-device node: what the changes that
// take over input need, and what tessary-grant-input-access gives.
class InputDeviceAccess {
public:
    static bool granted(const QByteArray& inputFolder = "/dev/input", const QByteArray& uinputNode = "/dev/uinput");
};

} // namespace Platform::Linux
