#include "Shell/Lifecycle/StepSequence.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

enum class SequenceStep { first, second, third };

} // namespace

// Two features registering their shortcuts at one step both run; the step is
// observed once, and the steps keep the enumeration's order.
TEST(StepSequence, EveryActionAddedAtAStepRunsInTheOrderItWasAdded)
{
    Shell::StepSequence<SequenceStep> sequence;
    QStringList ran;
    QList<SequenceStep> observed;
    sequence.add(SequenceStep::third, [&] { ran << QStringLiteral("third"); });
    sequence.add(SequenceStep::first, [&] { ran << QStringLiteral("first, palette"); });
    sequence.add(SequenceStep::first, {});
    sequence.add(SequenceStep::first, [&] { ran << QStringLiteral("first, clipboard"); });
    sequence.observe([&](SequenceStep step) { observed << step; });

    sequence.run();

    EXPECT_EQ(ran, (QStringList{QStringLiteral("first, palette"), QStringLiteral("first, clipboard"), QStringLiteral("third")}));
    EXPECT_EQ(observed, (QList<SequenceStep>{SequenceStep::first, SequenceStep::third}));
    EXPECT_TRUE(sequence.has(SequenceStep::first));
    EXPECT_FALSE(sequence.has(SequenceStep::second));
}
