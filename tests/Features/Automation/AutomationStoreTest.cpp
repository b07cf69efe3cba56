#include "Features/Automation/AutomationStore.h"

#include "Features/Automation/Rules/AutomationRuleFile.h"
#include "Platform/Fake/FakeBackends.h"
#include "Support/StoreFolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>

#include <sys/stat.h>

using namespace Features::Automation;

namespace {

struct AutomationStoreRig : StoreFolder {
    AutomationStoreRig() : StoreFolder(QStringLiteral("automation-rules.json"))
    {
        store = std::make_unique<AutomationStore>(path());
        store->setNow(settingAsideAt);
    }
    std::unique_ptr<AutomationStore> store;
};

QList<AutomationRule> rulesNamed(int count)
{
    QList<AutomationRule> rules;
    for (int index = 0; index < count; ++index)
        rules.append(AutomationRule{QUuid::createUuid(), QStringLiteral("Rule %1").arg(index), false,
                                    AutomationTrigger::Manual{}, {}, {AutomationAction::AllowSleep{}}, {}});
    return rules;
}

bool loggedUnreadable()
{
    for (const Base::LogEntry& entry : Platform::Fake::FakeBackends::installed().fakeLogSink().entries())
        if (entry.message.startsWith(QStringLiteral("Rules file unreadable: ")))
            return true;
    return false;
}

} // namespace

TEST(AutomationStore, NoFileIsNoRulesAndAnEmptyListStaysInPlace)
{
    AutomationStoreRig rig;
    Platform::Fake::FakeBackends::installed().fakeLogSink().clear();
    EXPECT_TRUE(rig.store->load().isEmpty());
    EXPECT_FALSE(loggedUnreadable());
    EXPECT_TRUE(rig.names().isEmpty());
    rig.plant("[]");
    EXPECT_TRUE(rig.store->load().isEmpty());
    EXPECT_EQ(rig.names(), QStringList{QStringLiteral("automation-rules.json")});
}

TEST(AutomationStore, SavesKeepTheLastListPrettySortedAndOwnerOnly)
{
    AutomationStoreRig rig;
    const QList<AutomationRule> first = rulesNamed(1);
    const QList<AutomationRule> second = rulesNamed(3);
    rig.store->save(first);
    rig.store->save(second);
    rig.store->flush();
    EXPECT_EQ(*AutomationRuleFile::decode(rig.read(rig.file())), second);
    EXPECT_EQ(rig.read(rig.file()), AutomationRuleFile::encode(second));
    EXPECT_EQ(rig.read(rig.file()), QJsonDocument::fromJson(rig.read(rig.file())).toJson(QJsonDocument::Indented));
    struct stat status {};
    ASSERT_EQ(stat(QFile::encodeName(rig.file()).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(AutomationStore(rig.path()).load(), second);
}

TEST(AutomationStore, AFileThatCannotBeUsedIsKeptAsideNeverWrittenOver)
{
    const QByteArray unknownCase = R"([{"id":"6f1c2a7e-3b4d-4e8a-9c21-5d7b0e9f4a13","name":"n","isEnabled":true,)"
                                   R"("trigger":{"nap":{}},"conditions":[],"actions":[]}])";
    for (const QByteArray& bytes : {QByteArray("not json"), QByteArray(), unknownCase}) {
        AutomationStoreRig rig;
        rig.plant(bytes);
        Platform::Fake::FakeBackends::installed().fakeLogSink().clear();
        EXPECT_TRUE(rig.store->load().isEmpty());
        EXPECT_TRUE(loggedUnreadable());
        EXPECT_EQ(rig.read(rig.aside()), bytes);
        rig.store->save(rulesNamed(1));
        rig.store->flush();
        EXPECT_EQ(AutomationStore(rig.path()).load().size(), 1);
    }
    // A file that exists but cannot be read is kept aside too.
    AutomationStoreRig unreadable;
    ASSERT_TRUE(QDir(unreadable.path()).mkdir(QStringLiteral("automation-rules.json")));
    EXPECT_TRUE(unreadable.store->load().isEmpty());
    EXPECT_TRUE(QFileInfo(unreadable.aside()).isDir());

    // When it cannot be moved aside, nothing is saved this run.
    AutomationStoreRig stuck;
    stuck.plant("not json");
    stuck.takeEveryAsideName();
    stuck.store->load();
    EXPECT_TRUE(stuck.store->isSavingRefused());
    stuck.store->save(rulesNamed(2));
    stuck.store->flush();
    EXPECT_EQ(stuck.read(stuck.file()), QByteArray("not json"));
}

TEST(AutomationStore, AFolderThatDoesNotExistIsMadeWithItsParents)
{
    AutomationStoreRig rig;
    const QString nested = rig.path() + QStringLiteral("/a/b");
    AutomationStore store(nested);
    EXPECT_TRUE(QFileInfo(nested).isDir());
    store.save(rulesNamed(1));
    store.flush();
    EXPECT_TRUE(QFileInfo::exists(nested + QStringLiteral("/automation-rules.json")));
}

// Edits that come while a write is under way neither copy nor hold the
// rules; the latest are asked for once that write is done, and a flush
// writes them whatever is still waiting.
TEST(AutomationStore, TheLatestRulesAreAskedForOnlyWhenNoWriteIsUnderWay)
{
    AutomationStoreRig rig;
    QList<AutomationRule> rules = rulesNamed(1);
    int asked = 0;
    const auto current = [&] {
        ++asked;
        return rules;
    };
    rig.store->saveLatest(current);
    EXPECT_EQ(asked, 1);
    rules = rulesNamed(2);
    rig.store->saveLatest(current);
    rules = rulesNamed(3);
    rig.store->saveLatest(current);
    EXPECT_EQ(asked, 1) << "asked again while the first write was under way";
    QDeadlineTimer deadline(5000);
    while (asked < 2 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(asked, 2) << "the write's notice hands the latest over once";
    rig.store->flush();
    EXPECT_EQ(AutomationStore(rig.path()).load(), rules);

    // A flush hands over what waits even before any notice comes.
    rules = rulesNamed(4);
    rig.store->saveLatest(current);
    rig.store->flush();
    EXPECT_EQ(AutomationStore(rig.path()).load(), rules);
}
