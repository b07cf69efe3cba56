#include "Features/Shortcuts/ActionShortcutStore.h"
#include "Platform/Fake/FakeBackends.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Platform/Settings/SettingsValue.h"
#include "ShortcutsTestRig.h"

#include <gtest/gtest.h>

using Features::Shortcuts::ActionShortcutBinding;
using Features::Shortcuts::ActionShortcutStore;
using Features::Shortcuts::ReservedShortcut;
using namespace ShortcutsTest;

namespace {

class ActionShortcutStoreTest : public testing::Test {
protected:
    void SetUp() override { Platform::Fake::FakeBackends::installed().fakeLogSink().clear(); }

    std::unique_ptr<ActionShortcutStore> makeStore()
    {
        auto store = std::make_unique<ActionShortcutStore>(ActionShortcutStore::Storage::in(settings));
        store->apply = [this] { ++applied; };
        return store;
    }
    std::optional<QByteArray> stored(const QString& key = ActionShortcutStore::key) const
    {
        const auto value = settings.object(key);
        return value ? value->toData() : std::nullopt;
    }
    QStringList titles(const ActionShortcutStore& store) const
    {
        QStringList list;
        for (const ActionShortcutBinding& binding : store.bindings())
            list.append(binding.title);
        return list;
    }

    Platform::Fake::FakeUserDefaults settings;
    int applied = 0;
};

} // namespace

TEST_F(ActionShortcutStoreTest, StoresCompactJsonInItsMemberOrderAndRemovesTheKeyWhenEmpty)
{
    auto store = makeStore();
    EXPECT_TRUE(store->set(command(44, "/"), QStringLiteral("web.a/b"), QStringLiteral("Say \"hi\""), {}));
    EXPECT_EQ(stored(), QByteArray(R"([{"actionID":"web.a/b","shortcut":{"keyCode":44,"carbonModifiers":256,)"
                                   R"("character":"/"},"title":"Say \"hi\""}])"));
    EXPECT_EQ(settings.object(ActionShortcutStore::key)->kind(), Platform::SettingsValue::Kind::data);

    // Read back as written, members in any order.
    settings.setObject(ActionShortcutStore::key,
                       QByteArray(R"([{"title":"T","shortcut":{"character":"k","carbonModifiers":256,"keyCode":40},)"
                                  R"("actionID":"a.b"}])"));
    EXPECT_EQ(makeStore()->bindings(), (QList<ActionShortcutBinding>{{QStringLiteral("a.b"), commandK, QStringLiteral("T")}}));

    EXPECT_TRUE(store->set(std::nullopt, QStringLiteral("web.a/b"), {}, {}));
    EXPECT_FALSE(settings.object(ActionShortcutStore::key).has_value());
    EXPECT_EQ(applied, 2);
}

TEST_F(ActionShortcutStoreTest, RefusesACombinationInUseNamingAnotherActionBeforeAReservedShortcut)
{
    auto store = makeStore();
    EXPECT_TRUE(store->set(commandK, QStringLiteral("keep.awake"), QStringLiteral("Keep Awake"), {}));
    const QList<ReservedShortcut> reserved{{QStringLiteral("Hub"), commandJ}, {QStringLiteral("Shelf"), commandK}};
    applied = 0;

    struct Case {
        GlobalShortcut shortcut;
        QString actionID;
        std::optional<QString> sentence;
    };
    const QList<Case> cases{
        {commandK, QStringLiteral("other"), QStringLiteral("Super+K already runs Keep Awake.")},
        {commandJ, QStringLiteral("other"), QStringLiteral("Super+J is Tessary's shortcut for Hub.")},
        {commandL, QStringLiteral("other"), std::nullopt},
        // Differs only in the character: another combination.
        {{40, GlobalShortcut::cmdKey, QStringLiteral("K")}, QStringLiteral("other"), std::nullopt},
        // Its own binding is no conflict, though a reserved entry holds it too.
        {commandK, QStringLiteral("keep.awake"), QStringLiteral("Super+K is Tessary's shortcut for Shelf.")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(store->conflict(c.shortcut, c.actionID, reserved), c.sentence) << c.shortcut.displayString().toStdString();

    const QByteArray before = *stored();
    EXPECT_EQ(store->set(commandK, QStringLiteral("other"), QStringLiteral("Other"), reserved).error(),
              QStringLiteral("Super+K already runs Keep Awake."));
    EXPECT_EQ(*stored(), before);
    EXPECT_EQ(applied, 0);
    EXPECT_TRUE(store->set(commandK, QStringLiteral("keep.awake"), QStringLiteral("Keep Awake"), {}));
    EXPECT_EQ(applied, 1); // the same shortcut again commits and registers again
}

TEST_F(ActionShortcutStoreTest, KeepsTitlesSortedWithoutRegardToCaseAndStable)
{
    auto store = makeStore();
    EXPECT_TRUE(store->set(command(1, "1"), QStringLiteral("b1"), QStringLiteral("Beta"), {}));
    EXPECT_TRUE(store->set(command(2, "2"), QStringLiteral("a1"), QStringLiteral("alpha"), {}));
    EXPECT_TRUE(store->set(command(3, "3"), QStringLiteral("a2"), QStringLiteral("Alpha"), {}));
    EXPECT_EQ(titles(*store), (QStringList{QStringLiteral("alpha"), QStringLiteral("Alpha"), QStringLiteral("Beta")}));

    // A rebinding moves into its title's place and is never doubled.
    EXPECT_TRUE(store->set(command(4, "4"), QStringLiteral("b1"), QStringLiteral("Aardvark"), {}));
    EXPECT_EQ(titles(*store), (QStringList{QStringLiteral("Aardvark"), QStringLiteral("alpha"), QStringLiteral("Alpha")}));
    EXPECT_EQ(store->binding(QStringLiteral("b1"))->shortcut, command(4, "4"));

    applied = 0;
    store->remove(QStringLiteral("nothing"));
    EXPECT_EQ(applied, 0);
}

TEST_F(ActionShortcutStoreTest, AListThatDoesNotDecodeLoadsEmptyAndIsKeptAsideBeforeTheFirstCommit)
{
    const QList<QByteArray> unreadable{
        R"([{"actionID":"a","shortcut":{"keyCode":40,"carbonModifiers":256,"character":"k"}}])", // no title
        R"([{"actionID":"a","shortcut":{"keyCode":-1,"carbonModifiers":256,"character":"k"},"title":"A"}])",
        "not json",
        R"({"actionID":"a"})",
    };
    for (const QByteArray& bytes : unreadable) {
        settings.removeObject(ActionShortcutStore::unreadableKey);
        settings.setObject(ActionShortcutStore::key, bytes);
        auto store = makeStore();
        EXPECT_TRUE(store->bindings().isEmpty()) << bytes.toStdString();
        EXPECT_EQ(stored(), bytes); // untouched until a commit
        EXPECT_FALSE(settings.object(ActionShortcutStore::unreadableKey));

        EXPECT_TRUE(store->set(commandK, QStringLiteral("b"), QStringLiteral("B"), {}));
        EXPECT_EQ(stored(ActionShortcutStore::unreadableKey), bytes);
        EXPECT_EQ(store->bindings().size(), 1);
    }
    EXPECT_TRUE(Platform::Fake::FakeBackends::installed().fakeLogSink().messages().contains(
        QStringLiteral("The stored action shortcuts could not be read; kept under palette.actionShortcuts.unreadable "
                       "before saving")));
}

TEST_F(ActionShortcutStoreTest, AStoredListKeepsItsOrderUntilTheNextCommit)
{
    settings.setObject(ActionShortcutStore::key, ActionShortcutBinding::encodeList({
        {QStringLiteral("z"), commandK, QStringLiteral("Zed")},
        {QStringLiteral("a"), commandJ, QStringLiteral("Ant")},
    }));
    auto store = makeStore();
    EXPECT_EQ(titles(*store), (QStringList{QStringLiteral("Zed"), QStringLiteral("Ant")}));
    store->remove(QStringLiteral("nothing"));
    EXPECT_EQ(titles(*store), (QStringList{QStringLiteral("Zed"), QStringLiteral("Ant")}));
    EXPECT_TRUE(store->set(commandL, QStringLiteral("m"), QStringLiteral("Mid"), {}));
    EXPECT_EQ(titles(*store), (QStringList{QStringLiteral("Ant"), QStringLiteral("Mid"), QStringLiteral("Zed")}));
}
