#include "Base/Text/Utf8Once.h"

#include <gtest/gtest.h>

#include <thread>

// Readers of the same text on this thread and on threads shown it share one
// conversion; any other text, and any thread not shown it, converts its own.
TEST(Utf8Once, SharesOneConversionOfTheSameTextOnly)
{
    const QString text = QStringLiteral("Zo\u00eb \U0001F600 caf\u00e9 ").repeated(50) + QChar(0xD800);
    const QString equalCopy = QString(text.constData(), text.size());
    {
        const Base::Utf8Once utf8(text);
        EXPECT_EQ(utf8.bytes(), text.toUtf8());
        EXPECT_EQ(Base::Utf8Once::of(text).constData(), utf8.bytes().constData());
        const QByteArray other = Base::Utf8Once::of(equalCopy);
        EXPECT_EQ(other, text.toUtf8());
        EXPECT_NE(other.constData(), utf8.bytes().constData());

        QByteArray shown;
        QByteArray notShown;
        std::thread([&] {
            notShown = Base::Utf8Once::of(text);
            const Base::Utf8Once::Here here(utf8);
            shown = Base::Utf8Once::of(text);
        }).join();
        EXPECT_EQ(shown.constData(), utf8.bytes().constData());
        EXPECT_EQ(notShown, text.toUtf8());
        EXPECT_NE(notShown.constData(), utf8.bytes().constData());
    }
    // Gone with its owner.
    const QByteArray after = Base::Utf8Once::of(text);
    EXPECT_EQ(after, text.toUtf8());
}
