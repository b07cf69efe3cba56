#include "Platform/ServiceSilence.h"

#include <QDBusError>

#include <gtest/gtest.h>

using Platform::ServiceSilence;

// A service's silence is one sentence that names it; only such a sentence is
// taken for one, and only a call that got no reply is silence.
TEST(ServiceSilence, NamesTheServiceAndKnowsItsOwnSentence)
{
    EXPECT_EQ(ServiceSilence::sentence(QStringLiteral("The power service (UPower)")),
              QStringLiteral("The power service (UPower) did not answer."));
    const struct {
        const char* text;
        bool isSentence;
    } texts[] = {
        {"The power service (UPower) did not answer.", true},
        {"X did not answer.", true},
        {" did not answer.", false},
        {"The power service (UPower) is not running.", false},
    };
    for (const auto& text : texts)
        EXPECT_EQ(ServiceSilence::isSentence(QString::fromUtf8(text.text)), text.isSentence) << text.text;
    EXPECT_TRUE(ServiceSilence::isSilence(QDBusError(QDBusError::NoReply, {})));
    EXPECT_TRUE(ServiceSilence::isSilence(QDBusError(QDBusError::Timeout, {})));
    EXPECT_FALSE(ServiceSilence::isSilence(QDBusError(QDBusError::ServiceUnknown, {})));
}
