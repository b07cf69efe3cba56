#include "Support/DisplaysGround.h"

Platform::DisplayOutput fakeDisplayOutput(uint32_t id, const char* connector, const QByteArray& edid, bool isBuiltIn)
{
    Platform::DisplayOutput output;
    output.id = id;
    output.connector = QString::fromUtf8(connector);
    output.key = QStringLiteral("key-") + output.connector;
    output.edidName = isBuiltIn ? QString() : QStringLiteral("Screen ") + output.connector;
    output.isBuiltIn = isBuiltIn;
    output.edid = edid;
    return output;
}
