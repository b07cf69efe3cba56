#include "Support/BuildPaths.h"

QString fixturePath(const QString& relative)
{
    return QStringLiteral(TESSARY_FIXTURES "/") + relative;
}

QString applicationBinary()
{
    return QStringLiteral(TESSARY_BINARY);
}
