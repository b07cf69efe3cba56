#include "Platform/Desktop/Windows/X11WindowClass.h"

#include <gtest/gtest.h>

using Platform::Linux::X11WindowClass;

TEST(X11WindowClass, InstanceAndClassFromTheTwoStrings)
{
    struct Case {
        const char* what;
        uint8_t format;
        QByteArray bytes;
        QString instance, windowClass;
    };
    const QList<Case> cases{
        {"both", 8, QByteArray("mail\0Mail\0", 10), "mail", "Mail"},
        {"only an instance", 8, QByteArray("mail\0", 5), "mail", ""},
        {"words are not text", 32, QByteArray("mail\0Mail\0\0\0", 12), "", ""},
    };
    for (const Case& c : cases) {
        const X11WindowClass decoded = X11WindowClass::decoded({c.format, c.bytes});
        EXPECT_EQ(decoded.instance, c.instance) << c.what;
        EXPECT_EQ(decoded.windowClass, c.windowClass) << c.what;
    }
}
