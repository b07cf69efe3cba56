#include "FuzzTarget.h"

#include "Platform/Desktop/Windows/X11WindowProperties.h"

// Any client writes its windows' properties: the first byte stands for the
// reply's format, the rest for its value.
TESSARY_FUZZ_TARGET(X11WindowProperties)
{
    const QByteArray bytes = fuzzBytes(data, size);
    if (bytes.isEmpty())
        return 0;
    const auto format = uint8_t(bytes.front());
    const QByteArrayView value = QByteArrayView(bytes).sliced(1);
    const QList<uint32_t> words = Platform::Linux::X11WindowProperties::words(format, value);
    Platform::Linux::X11WindowProperties::text(format, value);
    Platform::Linux::X11WindowProperties::frame(QPoint(-32768, 32767), QSize(65535, 65535), words);
    if (const std::optional<QRect> place = Platform::Linux::X11WindowProperties::iconPlace(words);
        place && place->isEmpty())
        __builtin_trap();
    // The same words as a window's icon: never bigger than it is drawn.
    const QImage icon = Platform::Linux::X11WindowProperties::icon(words, 48);
    if (icon.width() > 48 || icon.height() > 48)
        __builtin_trap();
    // The same bytes as an X-Resource reply's ids, the format byte their count.
    Platform::Linux::X11WindowProperties::clientPid(format, value);
    return 0;
}
