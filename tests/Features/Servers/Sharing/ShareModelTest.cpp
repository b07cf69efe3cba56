#include "Features/Servers/Sharing/ShareAddressParser.h"
#include "Features/Servers/Sharing/ShareCommand.h"
#include "Features/Servers/Sharing/ShareConfirmationText.h"
#include "Features/Servers/Sharing/ShareEnding.h"
#include "Features/Servers/Sharing/ShareRefusal.h"
#include "Features/Servers/Sharing/ShareRequest.h"
#include "Features/Servers/Sharing/ShareRules.h"
#include "Features/Servers/Sharing/TestRelays.h"
#include "Features/Servers/TunnelFailure.h"

#include <gtest/gtest.h>

#include <QTimeZone>

using namespace Features::Servers;

namespace {

const ShareRelays relays = testRelays();

QStringList urls(const QList<QUrl>& found)
{
    QStringList texts;
    for (const QUrl& url : found)
        texts << url.toString();
    return texts;
}

QStringList fed(ShareProvider provider, std::initializer_list<QByteArray> chunks)
{
    ShareAddressParser parser(relays.of(provider));
    QList<QUrl> found;
    for (const QByteArray& chunk : chunks)
        found += parser.feed(chunk);
    return urls(found);
}

} // namespace

TEST(ShareCommand, ArgumentsKeepTheRelayFromThePersonsAgentAndTrustOnlyTheirOwnFile)
{
    const QString file = QStringLiteral("/home/ada/.local/share/Tessary/share-known-hosts");
    const QStringList anonymous = *ShareCommand::arguments(3000, relays.anonymous, file);
    EXPECT_EQ(anonymous,
              (QStringList{"-T", "-a", "-x", "-o", "PermitLocalCommand=no", "-o", "ExitOnForwardFailure=yes", "-o",
                           "BatchMode=yes", "-o", "ServerAliveInterval=15", "-o", "ServerAliveCountMax=3", "-o",
                           "ConnectTimeout=10", "-o", "UserKnownHostsFile=\"" + file + "\"", "-o",
                           "GlobalKnownHostsFile=/dev/null", "-o", "StrictHostKeyChecking=accept-new", "-o",
                           "PubkeyAuthentication=no", "-R", "80:localhost:3000", "--", "anon@open.test"}));
    const QStringList keyed = *ShareCommand::arguments(65535, relays.keyed, QStringLiteral("/tmp/a b/hosts"));
    EXPECT_FALSE(keyed.contains(QStringLiteral("PubkeyAuthentication=no")));
    EXPECT_TRUE(keyed.contains(QStringLiteral("UserKnownHostsFile=\"/tmp/a b/hosts\"")));
    EXPECT_EQ(keyed.mid(keyed.size() - 4), (QStringList{"-R", "1:localhost:65535", "--", "keys.test"}));
    EXPECT_TRUE(ShareCommand::arguments(1, relays.keyed, file));

    EXPECT_FALSE(ShareCommand::arguments(0, relays.keyed, file));
    EXPECT_FALSE(ShareCommand::arguments(65536, relays.keyed, file));
    EXPECT_FALSE(ShareCommand::arguments(3000, relays.keyed, QStringLiteral("/tmp/a\"b")));
    EXPECT_FALSE(ShareCommand::arguments(3000, relays.keyed, QStringLiteral("/tmp/a\nb")));
}

TEST(ShareAddressParser, TakesOnlyPlainHttpsAddressesUnderTheRelaysDomain)
{
    struct Case {
        ShareProvider provider;
        const char* line;
        QStringList expected;
    };
    const QList<Case> cases{
        {ShareProvider::anonymousRelay, "Your tunnel: https://a1b2.share.test", {"https://a1b2.share.test"}},
        {ShareProvider::anonymousRelay, "(https://a1b2.share.test), later", {"https://a1b2.share.test"}},
        {ShareProvider::anonymousRelay, "at https://a1b2.share.test, ok", {"https://a1b2.share.test"}},
        {ShareProvider::anonymousRelay, "\"https://a1b2.share.test\"", {"https://a1b2.share.test"}},
        {ShareProvider::anonymousRelay, "'https://a1b2.share.test'", {"https://a1b2.share.test"}},
        {ShareProvider::anonymousRelay, "go to https://a1b2.share.test.", {"https://a1b2.share.test"}},
        {ShareProvider::anonymousRelay, "https://a1b2.share.test;:.", {"https://a1b2.share.test"}},
        {ShareProvider::anonymousRelay, "https://a1b2.share.test/", {"https://a1b2.share.test"}},
        {ShareProvider::anonymousRelay, "https://A1B2.Share.TEST", {"https://a1b2.share.test"}},
        {ShareProvider::anonymousRelay, "https://a.share.test https://a.share.test", {"https://a.share.test"}},
        {ShareProvider::anonymousRelay, "https://09.share.test", {"https://09.share.test"}},
        {ShareProvider::anonymousRelay, "https://a.share.test https://b.share.test",
         {"https://a.share.test", "https://b.share.test"}},
        {ShareProvider::anonymousRelay, "\x1b[1;32mhttps://a1b2.share.test\x1b[0m", {"https://a1b2.share.test"}},
        {ShareProvider::anonymousRelay, "https:\x1b[0m//split.share.test", {"https://split.share.test"}},
        {ShareProvider::anonymousRelay, "https://a.share.test/path", {}},
        {ShareProvider::anonymousRelay, "https://a.share.test?q=1", {}},
        {ShareProvider::anonymousRelay, "https://a.share.test#top", {}},
        {ShareProvider::anonymousRelay, "https://a.share.test:8443", {}},
        {ShareProvider::anonymousRelay, "https://user@a.share.test", {}},
        {ShareProvider::anonymousRelay, "https://user:pw@a.share.test", {}},
        {ShareProvider::anonymousRelay, "http://a.share.test", {}},
        {ShareProvider::anonymousRelay, "HTTPS://a.share.test", {}},
        {ShareProvider::anonymousRelay, "https://a_b.share.test", {}},
        {ShareProvider::anonymousRelay, "https://-a.share.test", {}},
        {ShareProvider::anonymousRelay, "https://a-.share.test", {}},
        {ShareProvider::anonymousRelay, "https://a..share.test", {}},
        {ShareProvider::anonymousRelay, "https://share.test", {}},
        {ShareProvider::anonymousRelay, "https://a.othershare.test", {}},
        {ShareProvider::anonymousRelay, "https://share.test.evil.example", {}},
        {ShareProvider::anonymousRelay, "https://keys.keys.test", {}},
        {ShareProvider::keyedRelay, "https://abc.keys.test", {"https://abc.keys.test"}},
        {ShareProvider::keyedRelay, "https://docs.keys.test", {}},
        {ShareProvider::keyedRelay, "https://www.keys.test", {}},
        {ShareProvider::keyedRelay, "https://keys.test", {}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(urls(ShareAddressParser::addresses(QString::fromUtf8(test.line), relays.of(test.provider))),
                  test.expected)
            << test.line;
    }
    // A candidate of more than 300 characters is not an address, however it ends.
    const QString longHost = QString(63, u'a') + u'.' + QString(63, u'b') + u'.' + QString(63, u'c') + u'.'
                           + QString(63, u'd') + QStringLiteral(".share.test");
    EXPECT_TRUE(ShareAddressParser::addresses(QStringLiteral("https://") + longHost, relays.anonymous).isEmpty());
    // A host name of 253 characters is the longest there is.
    const QString labels = QString(60, u'a') + u'.' + QString(60, u'b') + u'.' + QString(60, u'c') + u'.';
    const QString longest = labels + QString(59, u'd') + QStringLiteral(".share.test");
    ASSERT_EQ(longest.size(), 253);
    EXPECT_EQ(urls(ShareAddressParser::addresses(QStringLiteral("https://") + longest, relays.anonymous)),
              QStringList{QStringLiteral("https://") + longest});
    EXPECT_TRUE(ShareAddressParser::addresses(QStringLiteral("https://") + labels + QString(60, u'd') + QStringLiteral(".share.test"),
                                              relays.anonymous)
                    .isEmpty());
}

TEST(ShareAddressParser, ReadsWholeLinesAcrossChunksAndSkipsLinesOver2048Bytes)
{
    const auto anon = ShareProvider::anonymousRelay;
    EXPECT_EQ(fed(anon, {"Forwarding https://ab", "cd.share.test\r\n"}), QStringList{"https://abcd.share.test"});
    EXPECT_EQ(fed(anon, {"Forwarding htt", "ps:/", "/abcd.share.test\n"}), QStringList{"https://abcd.share.test"});
    EXPECT_EQ(fed(anon, {"a\nb\rForwarding https:", "\x1b[0m//abcd.share.test\n\x1b[1mplain\n"}),
              QStringList{"https://abcd.share.test"});
    // No line end yet: nothing until it comes.
    EXPECT_EQ(fed(anon, {"https://abcd.share.test"}), QStringList());
    EXPECT_EQ(fed(anon, {"https://a.share.test\nhttps://a.share.test\n"}),
              (QStringList{"https://a.share.test", "https://a.share.test"}));

    const QByteArray address = "https://x.share.test";
    const QByteArray exactly = QByteArray(2048 - address.size(), ' ') + address;
    const QByteArray over = QByteArray(2049 - address.size(), ' ') + address;
    ASSERT_EQ(exactly.size(), 2048);
    EXPECT_EQ(fed(anon, {exactly + "\n"}), QStringList{"https://x.share.test"});
    EXPECT_EQ(fed(anon, {over + "\nhttps://y.share.test\n"}), QStringList{"https://y.share.test"});
    // Over the limit across chunks too, and the rest of that line is skipped.
    EXPECT_EQ(fed(anon, {QByteArray(2000, ' '), QByteArray(100, ' '), " " + address + "\n" + address + "\n"}),
              QStringList{"https://x.share.test"});
    // A chunk that opens with a line end ends the line before it, and only that.
    EXPECT_EQ(fed(anon, {"https://a.share.test", "\nhttps://b.share.test\n"}),
              (QStringList{"https://a.share.test", "https://b.share.test"}));
    EXPECT_EQ(fed(anon, {QByteArray(2000, ' '), "\n" + QByteArray(100, ' ') + address + "\n"}), QStringList{"https://x.share.test"});
    // Invalid UTF-8 beside the address is replaced, not fatal.
    EXPECT_EQ(fed(anon, {"\xff\xfe https://z.share.test\n"}), QStringList{"https://z.share.test"});
}

TEST(ShareAddressParser, StripsControlSequencesAndLoneEscapes)
{
    EXPECT_EQ(ShareAddressParser::strippingEscapes(QStringLiteral("a\x1b[1;31mb\x1b[0mc")), QStringLiteral("abc"));
    EXPECT_EQ(ShareAddressParser::strippingEscapes(QStringLiteral("a\x1b" "7b")), QStringLiteral("ab"));
    EXPECT_EQ(ShareAddressParser::strippingEscapes(QStringLiteral("ab\x1b")), QStringLiteral("ab"));
    EXPECT_EQ(ShareAddressParser::strippingEscapes(QStringLiteral("ab\x1b[12;3")), QStringLiteral("ab"));
    EXPECT_EQ(ShareAddressParser::strippingEscapes(QString::fromUtf8("a\x1b\xf0\x9f\x98\x80z")), QStringLiteral("az"));
    // A sequence ends at its first byte from '@' to '~'; '?' and DEL do not end it.
    for (const char* sequence : {"\x1b[@", "\x1b[?25l", "\x1b[200~", "\x1b[1\x7f" "b"})
        EXPECT_EQ(ShareAddressParser::strippingEscapes(QStringLiteral("a") + QString::fromLatin1(sequence) + u'z'), QStringLiteral("az"))
            << sequence + 1;
}

TEST(ShareRules, TimeLeftReadsInMinutesThenHours)
{
    const QDateTime now(QDate(2026, 5, 1), QTime(9, 0), QTimeZone::utc());
    const QList<std::pair<qint64, QString>> cases{
        {-30, "under a minute left"}, {0, "under a minute left"}, {59, "under a minute left"},
        {60, "1m left"},              {3599, "59m left"},        {3600, "1h left"},
        {5400, "1h 30m left"},        {7199, "1h 59m left"},     {28800, "8h left"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(ShareRules::timeLeft(now.addSecs(seconds), now), text) << seconds;
    // A fraction of a second is cut toward zero.
    EXPECT_EQ(ShareRules::timeLeft(now.addMSecs(59999), now), QStringLiteral("under a minute left"));
}

TEST(ShareTexts, RefusalsEndingsAndConfirmationSayTheirSentences)
{
    EXPECT_EQ((ShareRefusal{ShareRefusal::Kind::alreadyShared, 3000}.message()),
              QStringLiteral("Port 3000 is already shared."));
    EXPECT_EQ((ShareRefusal{ShareRefusal::Kind::outOfRange, 0}.message()),
              QStringLiteral("A port is a number from 1 to 65535."));
    EXPECT_FALSE((ShareRefusal{ShareRefusal::Kind::declined, 0}.message()));
    EXPECT_EQ(ShareEnding::localPortClosed(8080).message(),
              QStringLiteral("The share ended: nothing is listening on port 8080 any more."));
    EXPECT_EQ(ShareEnding::of(ShareEnding::Kind::slept).message(),
              QStringLiteral("The share ended: this computer went to sleep."));

    const TunnelFailure denied = TunnelFailure::classify(QStringLiteral("Permission DENIED (publickey)."));
    EXPECT_EQ(ShareEnding::reason(denied, relays.anonymous), QStringLiteral("open.test refused the connection."));
    EXPECT_EQ(ShareEnding::reason(denied, relays.keyed),
              QStringLiteral("keys.test did not accept an SSH key. It needs one: ssh-keygen makes it, and a key in "
                             "the agent or in ~/.ssh is used."));
    EXPECT_TRUE(ShareEnding::reason(TunnelFailure::classify(QStringLiteral("Host key verification failed.")),
                                    relays.keyed)
                    .startsWith(QStringLiteral("keys.test's key is not the one Tessary saw the first time")));
    EXPECT_EQ(ShareEnding::reason(TunnelFailure::classify(QStringLiteral("ssh: connect: Connection refused")),
                                  relays.keyed),
              QStringLiteral("ssh: connect: Connection refused"));

    ShareRequest request{3000, ShareProvider::keyedRelay, ShareLength::thirtyMinutes, QStringLiteral("Vite (node)")};
    EXPECT_EQ(ShareConfirmationText::message(request, relays.keyed),
              QStringLiteral("Vite (node) is listening on port 3000. Anyone with the link can reach it until you stop "
                             "sharing, and keys.test can see the traffic that passes through. keys.test will see "
                             "your SSH public key, which is how it gives you the same address each time. It stops "
                             "by itself after 30 minutes, when this computer sleeps or when Tessary quits. The "
                             "address is copied when it is ready."));
    request = {8080, ShareProvider::anonymousRelay, ShareLength::untilStopped, std::nullopt};
    const QString nobody = ShareConfirmationText::message(request, relays.anonymous);
    EXPECT_TRUE(nobody.startsWith(QStringLiteral("Nothing is listening on port 8080 right now. ")));
    EXPECT_TRUE(nobody.contains(QStringLiteral("open.test needs no account and gives a new address each time. It "
                                               "stays up until you stop it, this computer sleeps or Tessary quits.")));
    // A program's name is shown as it is, placeholders and all.
    request.listener = QStringLiteral("odd%2name");
    EXPECT_TRUE(ShareConfirmationText::message(request, relays.anonymous)
                    .startsWith(QStringLiteral("odd%2name is listening on port 8080.")));
}

TEST(ShareAddressParser, ReadsAsTheByteByByteRuleDoesWhateverTheChunks)
{
    // The rule as written: every byte in turn, each line read when it ends.
    const auto byteByByte = [](const QByteArray& output) {
        QList<QUrl> found;
        QByteArray pending;
        bool discarding = false;
        for (const char byte : output) {
            if (byte == '\r' || byte == '\n') {
                if (!discarding && !pending.isEmpty())
                    found += ShareAddressParser::addresses(QString::fromUtf8(pending), relays.anonymous);
                pending.clear();
                discarding = false;
            } else if (!discarding) {
                if (pending.size() >= ShareAddressParser::longestLine) {
                    pending.clear();
                    discarding = true;
                } else {
                    pending.append(byte);
                }
            }
        }
        return found;
    };
    const QList<QByteArray> pieces{"https://", "a1.share.test", "\x1b[32m", "\x1b[0m", "https:", "//", "h", "ttps",
                                   "\r\n", "\n", "\r", " ", "x", QByteArray(700, 'y'), ":", "/", "share.test", "."};
    quint32 seed = 12345;
    const auto random = [&seed](quint32 below) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % below;
    };
    qsizetype addresses = 0;
    for (int round = 0; round < 300; ++round) {
        QByteArray output;
        while (output.size() < 6000)
            output += pieces.at(qsizetype(random(quint32(pieces.size()))));
        ShareAddressParser parser(relays.anonymous);
        QList<QUrl> found;
        for (qsizetype at = 0; at < output.size();) {
            const qsizetype size = std::min<qsizetype>(output.size() - at, 1 + random(900));
            found += parser.feed(QByteArrayView(output).sliced(at, size));
            at += size;
        }
        ASSERT_EQ(urls(found), urls(byteByByte(output))) << round;
        addresses += found.size();
    }
    EXPECT_GT(addresses, 40);
}
