#include "Shell/Services/ServiceDirectory.h"

#include "Platform/Fake/FakeBackends.h"

#include <gtest/gtest.h>

namespace {

struct Greeter {
    virtual ~Greeter() = default;
    virtual int greet() const = 0;
};
struct LoudGreeter final : Greeter {
    int greet() const override { return 7; }
};
struct Counter {
    virtual ~Counter() = default;
    virtual int& count() = 0;
};
struct PlainCounter final : Counter {
    int& count() override { return value; }
    int value = 0;
};
// Abstract, but deleted through a base without a virtual destructor.
struct Unowned {
    virtual int greet() const = 0;
};

template <typename Type>
concept Providable = requires(Shell::ServiceDirectory& directory, Type& service) { directory.provide<Type>(service); };
template <typename Type>
concept ProvidableUnwritten = requires(Shell::ServiceDirectory& directory, Type& service) { directory.provide(service); };

TEST(ServiceDirectory, TakesOnlyAbstractInterfacesNamedAsSuch)
{
    static_assert(Providable<Greeter> && Providable<Counter>);
    // A concrete class, even one that implements an interface, is no service.
    static_assert(!Providable<LoudGreeter> && !Providable<PlainCounter> && !Providable<int>);
    static_assert(!Providable<Unowned>);
    // What is provided is named, never taken from the provider's own type.
    static_assert(!ProvidableUnwritten<Greeter> && !ProvidableUnwritten<LoudGreeter>);
}

TEST(ServiceDirectory, FindsEachInterfaceByItsTypeAndNothingForOneNoFeatureProvides)
{
    Shell::ServiceDirectory directory;
    LoudGreeter greeter;
    directory.provide<Greeter>(greeter);

    ASSERT_NE(directory.find<Greeter>(), nullptr);
    EXPECT_EQ(directory.find<Greeter>()->greet(), 7);
    EXPECT_EQ(directory.find<Counter>(), nullptr);
}

// Two features lending one interface is a slip: the first provider stays
// and the log names the interface.
TEST(ServiceDirectory, ASecondProviderOfOneInterfaceIsRefusedAndLogged)
{
    Platform::Fake::FakeLogSink& log = Platform::Fake::FakeBackends::installed().fakeLogSink();
    log.clear();
    Shell::ServiceDirectory directory;
    PlainCounter first;
    PlainCounter second;
    first.value = 1;
    second.value = 2;
    directory.provide<Counter>(first);
    EXPECT_TRUE(log.messages().isEmpty());
    directory.provide<Counter>(second);

    ASSERT_NE(directory.find<Counter>(), nullptr);
    EXPECT_EQ(directory.find<Counter>()->count(), 1);
    ASSERT_EQ(log.messages().size(), 1);
    EXPECT_TRUE(log.messages().first().contains(QStringLiteral("Counter"))) << log.messages().first().toStdString();
}

TEST(ServiceDirectory, ARefUsedDuringInstallStillFindsAProviderInstalledAfterIt)
{
    Shell::ServiceDirectory directory;
    const Shell::ServiceRef<Counter> counter(directory);
    EXPECT_FALSE(counter); // asked while modules are still installed

    PlainCounter provided;
    directory.provide<Counter>(provided);
    directory.seal();
    ASSERT_TRUE(counter);
    counter->count() = 3;
    EXPECT_EQ(provided.value, 3);
}

TEST(ServiceDirectory, ARefResolvedAfterSealingKeepsWhatItFound)
{
    Shell::ServiceDirectory directory;
    PlainCounter first;
    directory.provide<Counter>(first);
    directory.seal();
    const Shell::ServiceRef<Counter> counter(directory);
    ASSERT_EQ(counter.get(), &first);

    PlainCounter late;
    directory.provide<Counter>(late);
    EXPECT_EQ(counter.get(), &first);
}

} // namespace
