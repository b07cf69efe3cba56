#pragma once

#include <QString>

// Path of a file under tests/fixtures.
inline QString fixturePath(const QString& relative)
{
    return QStringLiteral(TESSARY_FIXTURES "/") + relative;
}
