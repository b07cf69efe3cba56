#include "Features/Snippets/SnippetsPageModel.h"

#include "Features/Snippets/SnippetEditorModel.h"
#include "Features/Snippets/SnippetService.h"
#include "Features/Snippets/SnippetStore.h"
#include "Core/Settings/SettingsRules.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using Features::Snippets::Snippet;
using Features::Snippets::SnippetEditorModel;
using Features::Snippets::SnippetService;
using Features::Snippets::SnippetStore;
using Features::Snippets::SnippetsPageModel;

namespace {

using RowStatus = SnippetsPageModel::RowStatus;

// The page's service, over a temporary folder and no expander.
struct SnippetPageRig {
    QTemporaryDir folder;
    Platform::Fake::FakeUserDefaults settings;
    Core::SettingsRules rules{settings};
    std::unique_ptr<SnippetService> service;

    explicit SnippetPageRig(const QList<Snippet>& stored = {})
    {
        SnippetStore(folder.path()).save(stored);
        service = std::make_unique<SnippetService>(std::make_unique<SnippetStore>(folder.path()), rules, nullptr,
                                                   [] { return true; });
    }
};

Snippet pageSnippet(const QString& trigger, const QString& expansion, bool isEnabled = true)
{
    return Snippet{QUuid::createUuid(), trigger, expansion, isEnabled};
}

} // namespace

TEST(SnippetsPageModel, AddingAppendsABlankSelectedSnippetWithARedDot)
{
    const Snippet first = pageSnippet(QStringLiteral(";sig"), QStringLiteral("Best regards"));
    SnippetPageRig rig({first});
    SnippetsPageModel page(*rig.service);
    page.addSnippet();
    ASSERT_EQ(rig.service->snippets().size(), 2);
    const Snippet added = rig.service->snippets().last();
    EXPECT_EQ(page.selection(), added.id);
    EXPECT_EQ(page.selectedSnippet(), added);
    EXPECT_FALSE(added.isEnabled);
    EXPECT_EQ(SnippetsPageModel::rowTitle(added), QStringLiteral("New snippet"));
    EXPECT_EQ(page.rowStatus(added), RowStatus::problem);
    EXPECT_EQ(SnippetStore(rig.folder.path()).load(), rig.service->snippets());
}

TEST(SnippetsPageModel, OnlyASnippetWithSomethingInItAsksBeforeDeleting)
{
    struct DeleteCase {
        const char* what;
        QString trigger;
        QString expansion;
        bool asks;
    };
    const DeleteCase cases[] = {
        {"blank", {}, {}, false},
        {"trigger of spaces, expansion with text", QStringLiteral("  "), QStringLiteral("x"), true},
        {"blank trigger, expansion of line breaks", QStringLiteral(" \t"), QStringLiteral("\n \r\n\t"), false},
        {"trigger of a line break", QStringLiteral("\n"), {}, true},
        {"a trigger alone", QStringLiteral(";a"), {}, true},
    };
    for (const DeleteCase& c : cases) {
        const Snippet snippet = pageSnippet(c.trigger, c.expansion);
        EXPECT_EQ(SnippetsPageModel::asksBeforeDeleting(snippet), c.asks) << c.what;
        SnippetPageRig rig({snippet});
        SnippetsPageModel page(*rig.service);
        page.select(snippet.id);
        page.askToDeleteSelected();
        EXPECT_EQ(page.confirmingDelete().has_value(), c.asks) << c.what;
        EXPECT_EQ(rig.service->snippets().isEmpty(), !c.asks) << c.what;
        EXPECT_EQ(page.selection().has_value(), c.asks) << c.what;
    }
}

TEST(SnippetsPageModel, TheConfirmationDeletesOrKeepsTheSnippet)
{
    const Snippet snippet = pageSnippet(QStringLiteral(" ;Sig "), QStringLiteral("Best regards"));
    SnippetPageRig rig({snippet});
    SnippetsPageModel page(*rig.service);
    page.select(snippet.id);
    page.askToDeleteSelected();
    EXPECT_EQ(SnippetsPageModel::deleteTitle(*page.confirmingDelete()), QStringLiteral("Delete  ;Sig ?"));
    page.cancelDelete();
    EXPECT_FALSE(page.confirmingDelete());
    EXPECT_EQ(rig.service->snippets(), QList<Snippet>{snippet});
    EXPECT_EQ(page.selection(), snippet.id);

    page.askToDeleteSelected();
    page.confirmDelete();
    EXPECT_FALSE(page.confirmingDelete());
    EXPECT_TRUE(rig.service->snippets().isEmpty());
    EXPECT_FALSE(page.selection());

    // Nothing selected, or a selection that has gone: nothing happens.
    page.askToDeleteSelected();
    page.select(QUuid::createUuid());
    page.askToDeleteSelected();
    EXPECT_FALSE(page.confirmingDelete());
    EXPECT_FALSE(page.selectedSnippet());
}

TEST(SnippetsPageModel, DotsShowProblemsThenTheSwitch)
{
    const Snippet on = pageSnippet(QStringLiteral(";sig"), QStringLiteral("a"));
    Snippet twin = pageSnippet(QStringLiteral(";sig"), QStringLiteral("b"));
    const Snippet off = pageSnippet(QStringLiteral(";off"), QStringLiteral("c"), false);
    SnippetPageRig rig({on, twin, off});
    SnippetsPageModel page(*rig.service);
    EXPECT_EQ(page.rowStatus(on), RowStatus::problem);
    EXPECT_EQ(page.rowStatus(twin), RowStatus::problem);
    EXPECT_EQ(page.rowStatus(off), RowStatus::switchedOff);

    // A switched-off twin is no clash for the other, but still shows its own.
    twin.isEnabled = false;
    rig.service->update(twin);
    EXPECT_EQ(page.rowStatus(on), RowStatus::switchedOn);
    EXPECT_EQ(page.rowStatus(twin), RowStatus::problem);
}

TEST(SnippetEditorModel, EveryChangeIsWrittenBackAndTheStatusFollows)
{
    const Snippet stored = pageSnippet(QStringLiteral(";sig"), QStringLiteral("Best regards"), false);
    SnippetPageRig rig({stored});
    SnippetEditorModel editor(stored, *rig.service);
    EXPECT_EQ(editor.status().isProblem, false);
    EXPECT_EQ(editor.status().text, QStringLiteral("Typing ;sig will become this text."));

    struct EditCase {
        const char* what;
        std::function<void(SnippetEditorModel&)> edit;
        bool isProblem;
        QString text;
    };
    const EditCase cases[] = {
        {"empty trigger", [](SnippetEditorModel& e) { e.setTrigger({}); }, true, QStringLiteral("Needs a trigger")},
        {"one character", [](SnippetEditorModel& e) { e.setTrigger(QStringLiteral(";")); }, true,
         QStringLiteral("Triggers are at least 2 characters")},
        {"a space", [](SnippetEditorModel& e) { e.setTrigger(QStringLiteral("; s")); }, true,
         QStringLiteral("Triggers cannot contain spaces")},
        {"valid, expansion emptied",
         [](SnippetEditorModel& e) {
             e.setTrigger(QStringLiteral(";x\u00E9"));
             e.setExpansion({});
         },
         true, QStringLiteral("Needs something to expand to")},
        {"an expansion of one space", [](SnippetEditorModel& e) { e.setExpansion(QStringLiteral(" ")); }, false,
         QStringLiteral("Typing ;x\u00E9 will become this text.")},
        {"switched on", [](SnippetEditorModel& e) { e.setEnabled(true); }, false,
         QStringLiteral("Typing ;x\u00E9 will become this text.")},
    };
    for (const EditCase& c : cases) {
        c.edit(editor);
        EXPECT_EQ(editor.status().isProblem, c.isProblem) << c.what;
        EXPECT_EQ(editor.status().text, c.text) << c.what;
        EXPECT_EQ(rig.service->snippets(), QList<Snippet>{editor.snippet()}) << c.what;
    }
    EXPECT_EQ(SnippetStore(rig.folder.path()).load(), QList<Snippet>{editor.snippet()});
}

TEST(SnippetEditorModel, AnEditOfASnippetDeletedMeanwhileIsDropped)
{
    const Snippet stored = pageSnippet(QStringLiteral(";sig"), QStringLiteral("Best regards"));
    SnippetPageRig rig({stored});
    SnippetEditorModel editor(stored, *rig.service);
    rig.service->deleteSnippet(stored);
    editor.setTrigger(QStringLiteral(";sg"));
    EXPECT_TRUE(rig.service->snippets().isEmpty());
    EXPECT_EQ(editor.snippet().trigger, QStringLiteral(";sg"));
}
