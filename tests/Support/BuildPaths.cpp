#include "Support/BuildPaths.h"

#include "Features/Compress/Photo/PhotoTypesHelper.h"

#include <QDir>
#include <QFileInfo>

QString sourceRoot()
{
    return QStringLiteral(TESSARY_SOURCE_DIR);
}

QString fuzzRoot()
{
    return QStringLiteral(TESSARY_SOURCE_DIR "/fuzz");
}

QString fixturePath(const QString& relative)
{
    return QStringLiteral(TESSARY_FIXTURES "/") + relative;
}

QString applicationBinary()
{
    return QStringLiteral(TESSARY_BINARY);
}

QString fakeNvmlLibrary()
{
    return QStringLiteral(TESSARY_FAKE_NVML);
}

QString cameraModule()
{
    return QStringLiteral(TESSARY_CAMERA_MODULE);
}

QString photoTypesHelper()
{
    return QFileInfo(applicationBinary()).dir().filePath(QLatin1String(Features::Compress::PhotoTypesHelper::executableName));
}
