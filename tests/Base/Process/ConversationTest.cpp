#include "Base/Process/LineReader.h"
#include "Base/Process/Subprocess.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

Base::Subprocess::ConversationRequest shellConversation(const QString& script, double timeout = 5)
{
    Base::Subprocess::ConversationRequest request;
    request.executable = QStringLiteral("/bin/sh");
    request.arguments = {QStringLiteral("-c"), script};
    request.timeout = timeout;
    request.until = [](const QByteArray& line) { return line == "READY"; };
    return request;
}

} // namespace

TEST(LineReader, SplitsAtLineFeedsDroppingEmptiesAndTheUnfinishedLast)
{
    Base::LineReader reader(1024, {});
    EXPECT_FALSE(reader.take(QByteArray("a\n\nb\r")));
    EXPECT_FALSE(reader.take(QByteArray("\nc")));
    EXPECT_EQ(reader.lines(), (QList<QByteArray>{"a", "b\r"}));
    EXPECT_FALSE(reader.done());
}

TEST(LineReader, StopsAtTheAcceptedLineWithoutLookingFurther)
{
    Base::LineReader reader(1024, [](const QByteArray& line) { return line.startsWith("ok"); });
    EXPECT_TRUE(reader.take(QByteArray("one\nok go\nafter\n")));
    EXPECT_EQ(reader.lines(), (QList<QByteArray>{"one", "ok go"}));
    EXPECT_TRUE(reader.done());
}

TEST(LineReader, ChunkCrossingTheCapStopsAndIsNotSplit)
{
    Base::LineReader reader(8, [](const QByteArray&) { return false; });
    EXPECT_FALSE(reader.take(QByteArray("abc\n")));
    EXPECT_TRUE(reader.take(QByteArray("def\ngh\n")));
    EXPECT_EQ(reader.lines(), (QList<QByteArray>{"abc"}));
    EXPECT_FALSE(reader.done());
}

TEST(Conversation, AnswerAfterTheRequestIsRecognised)
{
    auto request = shellConversation(QStringLiteral("read question; sleep 0.3; echo \"got $question\"; echo; echo READY; cat >/dev/null"));
    request.send = {QStringLiteral("usage")};
    QElapsedTimer clock;
    clock.start();
    const auto conversation = Base::Subprocess::converse(request);
    ASSERT_TRUE(conversation);
    EXPECT_TRUE(conversation->answered);
    EXPECT_EQ(conversation->lines, (QList<QByteArray>{"got usage", "READY"}));
    EXPECT_GE(clock.elapsed(), 280);
    EXPECT_LT(clock.elapsed(), 1500);
}

TEST(Conversation, NoAnswerBeforeTheTimeout)
{
    QElapsedTimer clock;
    clock.start();
    const auto conversation = Base::Subprocess::converse(shellConversation(QStringLiteral("echo thinking; exec sleep 10"), 0.3));
    ASSERT_TRUE(conversation);
    EXPECT_FALSE(conversation->answered);
    EXPECT_EQ(conversation->lines, (QList<QByteArray>{"thinking"}));
    // Unanswered by the deadline, the program is asked to stop at once and honours it.
    EXPECT_GE(clock.elapsed(), 280);
    EXPECT_LT(clock.elapsed(), 1200);
}

TEST(Conversation, ProgramEndingWithoutOutputReturnsQuickly)
{
    QElapsedTimer clock;
    clock.start();
    const auto conversation = Base::Subprocess::converse(shellConversation(QStringLiteral("exit 0")));
    ASSERT_TRUE(conversation);
    EXPECT_FALSE(conversation->answered);
    EXPECT_TRUE(conversation->lines.isEmpty());
    EXPECT_LT(clock.elapsed(), 500);
}

TEST(Conversation, ReadingStopsAtTheByteCap)
{
    auto request = shellConversation(QStringLiteral("yes line | head -c 200000"));
    request.maxBytes = 1000;
    const auto conversation = Base::Subprocess::converse(request);
    ASSERT_TRUE(conversation);
    EXPECT_FALSE(conversation->answered);
    EXPECT_LE(conversation->lines.size() * 5, 1000);
}

TEST(Conversation, RemovingWinsOverSettingAndTheFolderIsUsed)
{
    qputenv("TESSARY_REMOVED", "present");
    auto request = shellConversation(QStringLiteral("echo \"[$TESSARY_REMOVED][$SET_ONLY][$(pwd)]\"; echo READY"));
    request.environment = Base::Subprocess::Environment{{QStringLiteral("TESSARY_REMOVED"), QStringLiteral("set")},
                                                  {QStringLiteral("SET_ONLY"), QStringLiteral("yes")}};
    request.removing = {QStringLiteral("TESSARY_REMOVED")};
    request.currentDirectory = QStringLiteral("/tmp");
    const auto conversation = Base::Subprocess::converse(request);
    qunsetenv("TESSARY_REMOVED");
    ASSERT_TRUE(conversation);
    EXPECT_TRUE(conversation->answered);
    EXPECT_EQ(conversation->lines.value(0), QByteArray("[][yes][/tmp]"));
}

TEST(Conversation, ProgramIgnoringEndOfInputAndSigtermIsKilled)
{
    QElapsedTimer clock;
    clock.start();
    const auto conversation = Base::Subprocess::converse(
        shellConversation(QStringLiteral("trap '' TERM; echo READY; while :; do sleep 1; done"), 1));
    ASSERT_TRUE(conversation);
    EXPECT_TRUE(conversation->answered);
    EXPECT_GE(clock.elapsed(), 2400);
    EXPECT_LT(clock.elapsed(), 3300);
}

// Writing and reading share one deadline: a program that never reads costs
// the timeout once, where a write and a read each waiting it out cost it
// twice. The same request to a program that answers at once gives the
// machine's own cost of preparing it and starting a program, so a loaded
// machine does not fail this.
TEST(Conversation, ProgramThatNeverReadsCannotBlockTheWriter)
{
    constexpr double timeout = 2;
    const QStringList tenMegabytes(100000, QString(99, u'a'));
    const auto timed = [&](const QString& script, double seconds) {
        auto request = shellConversation(script, seconds);
        request.send = tenMegabytes;
        QElapsedTimer clock;
        clock.start();
        const auto conversation = Base::Subprocess::converse(request);
        EXPECT_TRUE(conversation);
        return std::pair{conversation && conversation->answered, clock.elapsed()};
    };
    const auto [readerAnswered, machineCost] = timed(QStringLiteral("echo READY"), 60);
    EXPECT_TRUE(readerAnswered);

    const auto [answered, elapsed] = timed(QStringLiteral("exec sleep 10"), timeout);
    EXPECT_FALSE(answered);
    EXPECT_LT(elapsed, machineCost + qint64(timeout * 1000) + 1200) << "an answer at once took " << machineCost << " ms";
}

TEST(Conversation, MissingExecutableGivesNothing)
{
    Base::Subprocess::ConversationRequest request;
    request.executable = QStringLiteral("/nonexistent/tool");
    EXPECT_FALSE(Base::Subprocess::converse(request));
}
