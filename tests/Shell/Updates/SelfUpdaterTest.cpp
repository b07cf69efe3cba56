#include "Platform/Fake/FakeBackends.h"
#include "Shell/Updates/SelfUpdater.h"

#include <QUrl>

#include <gtest/gtest.h>

using Shell::SelfUpdater;
using Availability = SelfUpdater::Availability;

namespace {

const QString thirtyTwoBytes = QString::fromLatin1(QByteArray(32, '\x5a').toBase64());

QVariantMap info(const QVariant& feed, const QVariant& key)
{
    QVariantMap entries;
    if (feed.isValid())
        entries.insert(SelfUpdater::feedKey, feed);
    if (key.isValid())
        entries.insert(SelfUpdater::signingKeyKey, key);
    return entries;
}

} // namespace

TEST(SelfUpdater, DecidesWhetherThisCopyCouldUpdateItself)
{
    const QString https = QStringLiteral("https://updates.example.org/feed.xml");
    const struct {
        QVariantMap info;
        bool isBundle;
        Availability expected;
    } cases[] = {
        {info(https, thirtyTwoBytes), true, Availability::ready},
        {info(https, thirtyTwoBytes), false, Availability::notBundled},
        {info(https, " \t" + thirtyTwoBytes + "  "), true, Availability::ready},
        {info(https, "\n" + thirtyTwoBytes), true, Availability::unsignedBuild},
        {info(QStringLiteral("http://updates.example.org/feed.xml"), thirtyTwoBytes), true, Availability::unsignedBuild},
        {info(https, QString::fromLatin1(QByteArray(31, 'a').toBase64())), true, Availability::unsignedBuild},
        {info(https, QString::fromLatin1(QByteArray(33, 'a').toBase64())), true, Availability::unsignedBuild},
        {info(https, QStringLiteral("not base64 at all!")), true, Availability::unsignedBuild},
        {info(https, QVariant(42)), true, Availability::unsignedBuild},
        {info(QVariant(QUrl(https)), thirtyTwoBytes), true, Availability::unsignedBuild},
        {info({}, thirtyTwoBytes), true, Availability::unsignedBuild},
        {{}, true, Availability::unsignedBuild},
    };
    int row = 0;
    for (const auto& c : cases)
        EXPECT_EQ(SelfUpdater::availability(c.info, c.isBundle), c.expected) << "row " << row++;
}

TEST(SelfUpdater, NamesItsVersionWithStandInsForMissingEntries)
{
    EXPECT_EQ(SelfUpdater::version({}), "dev (?)");
    EXPECT_EQ(SelfUpdater::version({{SelfUpdater::versionKey, "1.4"}, {SelfUpdater::buildKey, "212"}}), "1.4 (212)");
    EXPECT_EQ(SelfUpdater::version({{SelfUpdater::versionKey, "1.4"}}), "1.4 (?)");
}

TEST(SelfUpdater, OnLinuxStartsNothingOnceAndOffersNoCheck)
{
    Platform::Fake::FakeLogSink& log = Platform::Fake::FakeBackends::installed().fakeLogSink();
    log.clear();
    SelfUpdater updater({{SelfUpdater::versionKey, "0.1.0"}}, false);
    EXPECT_FALSE(updater.isReady());
    updater.start();
    updater.start();
    updater.checkForUpdates();
    EXPECT_EQ(log.messages(), QStringList{"Updater not started: notBundled"});
    EXPECT_FALSE(updater.canCheck());
    EXPECT_EQ(updater.lastChecked(), std::nullopt);
    EXPECT_EQ(updater.currentVersion(), "0.1.0 (?)");

    // A signed build would be ready, yet still downloads nothing here.
    log.clear();
    SelfUpdater signedBuild(info(QStringLiteral("https://updates.example.org/feed.xml"), thirtyTwoBytes), true);
    EXPECT_TRUE(signedBuild.isReady());
    signedBuild.start();
    EXPECT_EQ(log.messages(), QStringList{"Updater not started: updates come from the package manager"});
}
