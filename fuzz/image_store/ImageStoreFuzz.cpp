#include "FuzzTarget.h"

#include "Base/Log/Logger.h"
#include "Core/Payload/ImageFileStore.h"

#include <QDir>
#include <QFile>
#include <QMessageLogContext>
#include <QTemporaryDir>

#ifndef TESSARY_FUZZ_REPLAY
// A line per rejected image from the store and from the decoders would bury
// libFuzzer's own report; the test program keeps its logging as it is.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Base::Logger::setMinimumLevel(Base::LogLevel::fault);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}
#endif

// Image bytes come from other applications' clipboards; the store checks the
// format and every frame's size before it decodes a pixel.
TESSARY_FUZZ_TARGET(ImageStore)
{
    static const QTemporaryDir folder;
    static const Base::Logger log(QStringLiteral("fuzz"), QStringLiteral("images"));
    const Core::ImageFileStore store(folder.path(), 64LL * 1024 * 1024, log);
    if (const auto image = store.save(fuzzBytes(data, size)))
        QFile::remove(QDir(folder.path()).filePath(image->fileName));
    return 0;
}
