#include "Base/Result.h"

#include <memory>

#include <gtest/gtest.h>

namespace {

Base::Result<QString> name(bool found)
{
    if (!found)
        return Base::failure(QStringLiteral("The name could not be read."));
    return QStringLiteral("Tessary");
}

} // namespace

// A string value must never be taken for the error sentence, nor the reverse.
TEST(Result, AValueAndAFailureComeBackAsTheyWentIn)
{
    const Base::Result<QString> found = name(true);
    ASSERT_TRUE(found.ok());
    EXPECT_TRUE(bool(found));
    EXPECT_EQ(found.value(), QStringLiteral("Tessary"));
    EXPECT_EQ(*found, QStringLiteral("Tessary"));
    EXPECT_EQ(found->size(), 7);
    EXPECT_TRUE(found.error().isEmpty());

    const Base::Result<QString> missing = name(false);
    EXPECT_FALSE(missing.ok());
    EXPECT_FALSE(bool(missing));
    EXPECT_EQ(missing.error(), QStringLiteral("The name could not be read."));
}

TEST(Result, AVoidResultIsSuccessOrASentence)
{
    const Base::Result<void> done;
    EXPECT_TRUE(done.ok());
    EXPECT_TRUE(done.error().isEmpty());

    const Base::Result<void> refused = Base::failure(QStringLiteral("Nothing was opened."));
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.error(), QStringLiteral("Nothing was opened."));

    // A failure without words is still a failure.
    EXPECT_FALSE(Base::Result<void>(Base::failure(QString())).ok());
}

TEST(Result, AMoveOnlyValueCanBeTakenOut)
{
    Base::Result<std::unique_ptr<int>> result = std::make_unique<int>(42);
    ASSERT_TRUE(result);
    EXPECT_EQ(**result, 42);
    const std::unique_ptr<int> taken = std::move(result).value();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(*taken, 42);

    const Base::Result<std::unique_ptr<int>> failed = Base::failure(QStringLiteral("No number."));
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.error(), QStringLiteral("No number."));
}
