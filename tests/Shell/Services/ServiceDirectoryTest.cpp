#include "Shell/Services/ServiceDirectory.h"

#include <gtest/gtest.h>

namespace {

struct Greeter {
    virtual ~Greeter() = default;
    virtual int greet() const = 0;
};
struct Counter {
    int count = 0;
};
struct LoudGreeter final : Greeter {
    int greet() const override { return 7; }
};

TEST(ServiceDirectory, FindsEachInterfaceByItsTypeAndNothingForOneNoFeatureProvides)
{
    Shell::ServiceDirectory directory;
    LoudGreeter greeter;
    directory.provide<Greeter>(greeter);

    ASSERT_NE(directory.find<Greeter>(), nullptr);
    EXPECT_EQ(directory.find<Greeter>()->greet(), 7);
    EXPECT_EQ(directory.find<Counter>(), nullptr);
}

TEST(ServiceDirectory, ARefUsedDuringInstallStillFindsAProviderInstalledAfterIt)
{
    Shell::ServiceDirectory directory;
    const Shell::ServiceRef<Counter> counter(directory);
    EXPECT_FALSE(counter); // asked while modules are still installed

    Counter provided;
    directory.provide(provided);
    directory.seal();
    ASSERT_TRUE(counter);
    counter->count = 3;
    EXPECT_EQ(provided.count, 3);
}

TEST(ServiceDirectory, ARefResolvedAfterSealingKeepsWhatItFound)
{
    Shell::ServiceDirectory directory;
    Counter first;
    directory.provide(first);
    directory.seal();
    const Shell::ServiceRef<Counter> counter(directory);
    ASSERT_EQ(counter.get(), &first);

    Counter late;
    directory.provide(late);
    EXPECT_EQ(counter.get(), &first);
}

} // namespace
