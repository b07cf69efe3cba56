#include "Platform/Desktop/AddressOpener.h"

#include <gtest/gtest.h>

TEST(AddressOpener, ReadsTheSchemeAnAddressBeginsWith)
{
    const std::pair<const char*, const char*> cases[] = {
        {"dict://hello%20world", "dict"},
        {"DICT://word", "dict"},
        {"x-scheme+1.a://w", "x-scheme+1.a"},
        {"hello", ""},
        {":word", ""},
        {"1dict://w", ""},
        {"di ct://w", ""},
        {"/tmp/a:b", ""},
    };
    for (const auto& [address, scheme] : cases)
        EXPECT_EQ(Platform::AddressOpener::schemeOf(QString::fromUtf8(address)), QString::fromUtf8(scheme)) << address;
}
