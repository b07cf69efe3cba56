#include "FuzzTarget.h"

#include "Platform/Desktop/Windows/X11WindowClass.h"

// Any X client sets its windows' properties to what it likes: the client
// list, WM_CLASS and _NET_WM_PID are read as they come. The first byte picks
// the format the server reports (8, 16 or 32 bits), the rest are the bytes.
TESSARY_FUZZ_TARGET(X11Properties)
{
    if (size == 0)
        return 0;
    static constexpr uint8_t formats[] = {8, 16, 32};
    const Platform::Linux::X11PropertyValue value{formats[data[0] % 3], fuzzBytes(data + 1, size - 1)};
    const QList<uint32_t> windows = value.cardinals();
    if (qsizetype(windows.size()) * 4 > value.bytes.size())
        __builtin_trap();
    const std::optional<qint32> pid = value.processId();
    if (pid && *pid <= 0)
        __builtin_trap();
    (void)Platform::Linux::X11WindowClass::decoded(value);
    return 0;
}
