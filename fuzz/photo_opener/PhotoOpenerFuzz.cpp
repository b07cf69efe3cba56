#include "FuzzTarget.h"

#include "Features/Compress/Photo/PhotoSource.h"

#include <QFile>
#include <QTemporaryDir>

#ifndef TESSARY_FUZZ_REPLAY
// libvips and GLib keep thread pools and tables for the life of the process,
// which the leak checker takes for leaks and, under those threads, cannot
// even finish looking at.
extern "C" const char* __lsan_default_options()
{
    return "detect_leaks=0";
}
#endif

// Dropped photos are opened by libvips' loaders, the header checked for the
// pixel limit before anything is decoded; a small one is also encoded again
// in its own type, which decodes every frame.
TESSARY_FUZZ_TARGET(PhotoOpener)
{
    static const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("dropped.img"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(fuzzBytes(data, size));
    file.close();
    if (const auto photo = Features::Compress::PhotoSource::open(path); photo && photo->longSide() <= 512)
        (void)photo->encode(photo->typeIdentifier(), 0.5, 64);
    return 0;
}
