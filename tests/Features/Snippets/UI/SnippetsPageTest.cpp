#include "Features/Snippets/UI/SnippetsPage.h"

#include "Features/Snippets/SnippetExpansion.h"
#include "Features/Snippets/SnippetService.h"
#include "Features/Snippets/SnippetStore.h"
#include "Features/Snippets/SnippetsPageModel.h"
#include "Features/Snippets/SnippetsSettings.h"
#include "Features/Snippets/UI/AlfredImportController.h"
#include "Features/Snippets/UI/SnippetEditor.h"
#include "Core/Settings/SettingsRules.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/ShownPicture.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

using Features::Snippets::Snippet;
using Features::Snippets::SnippetEditor;
using Features::Snippets::SnippetService;
using Features::Snippets::SnippetStore;
using Features::Snippets::SnippetsPage;

namespace {

// A page over its own service and folder, shown offscreen.
struct SnippetsPageRig {
    QTemporaryDir folder;
    Platform::Fake::FakeUserDefaults settings;
    Core::SettingsRules rules{settings};
    std::unique_ptr<SnippetService> service;
    std::unique_ptr<SnippetsPage> page;

    explicit SnippetsPageRig(const QList<Snippet>& stored)
    {
        SnippetStore(folder.path()).save(stored);
        service = std::make_unique<SnippetService>(std::make_unique<SnippetStore>(folder.path()), rules, nullptr,
                                                   [] { return true; });
        page = std::make_unique<SnippetsPage>(*service);
        page->resize(760, 420);
        page->show();
    }
    void choose(int row) const { page->list()->item(row)->setSelected(true); }
    QStringList rows() const
    {
        QStringList titles;
        for (int row = 0; row < page->list()->count(); ++row)
            titles.append(page->list()->item(row)->text());
        return titles;
    }
};

void pressSnippetDialogButton(QMessageBox* dialog, const QString& title)
{
    for (QAbstractButton* button : dialog->buttons()) {
        if (button->text() == title)
            button->click();
    }
}

const Snippet pageSignature{QUuid::createUuid(), QStringLiteral(";sig"), QStringLiteral("Best regards,\nAda"), true};
const Snippet pageAddress{QUuid::createUuid(), QStringLiteral(";addr"), QStringLiteral("12 Harbour Street"), true};
const Snippet pageAddressTwin{QUuid::createUuid(), QStringLiteral(";ad"), QStringLiteral("{cursor} Harbour"), true};
const Snippet pageDateOff{QUuid::createUuid(), QStringLiteral(";today"), QStringLiteral("{date}"), false};

} // namespace

TEST(SnippetsPage, AddingShowsANewSnippetInItsEditorAndDeletingABlankOneAsksNothing)
{
    SnippetsPageRig rig({pageSignature});
    EXPECT_FALSE(rig.page->deleteButton()->isEnabled());
    EXPECT_EQ(rig.page->editor(), nullptr);

    rig.page->addButton()->click();
    EXPECT_EQ(rig.rows(), (QStringList{QStringLiteral(";sig"), QStringLiteral("New snippet")}));
    EXPECT_TRUE(rig.page->list()->item(1)->isSelected());
    ASSERT_NE(rig.page->editor(), nullptr);
    EXPECT_EQ(rig.page->editor()->snippetId(), rig.service->snippets().last().id);
    EXPECT_FALSE(rig.page->editor()->enabledSwitch()->isChecked());
    EXPECT_EQ(rig.page->editor()->statusLabel()->text(), QStringLiteral("Needs a trigger"));
    EXPECT_TRUE(rig.page->deleteButton()->isEnabled());

    rig.page->deleteButton()->click();
    EXPECT_EQ(rig.page->deleteConfirmation(), nullptr);
    EXPECT_EQ(rig.rows(), QStringList{QStringLiteral(";sig")});
    EXPECT_EQ(rig.page->editor(), nullptr);
    EXPECT_FALSE(rig.page->deleteButton()->isEnabled());
}

TEST(SnippetsPage, DeletingASnippetWithContentAsksFirst)
{
    SnippetsPageRig rig({pageSignature, pageAddress});
    rig.choose(0);
    rig.page->deleteButton()->click();
    QMessageBox* dialog = rig.page->deleteConfirmation();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->text(), QStringLiteral("Delete ;sig?"));
    EXPECT_EQ(dialog->informativeText(), QStringLiteral("Its expansion is deleted with it."));
    pressSnippetDialogButton(dialog, QStringLiteral("Cancel"));
    EXPECT_EQ(rig.service->snippets().size(), 2);
    ASSERT_NE(rig.page->editor(), nullptr);
    EXPECT_EQ(rig.page->editor()->snippetId(), pageSignature.id);

    rig.page->deleteButton()->click();
    pressSnippetDialogButton(rig.page->deleteConfirmation(), QStringLiteral("Delete"));
    EXPECT_EQ(rig.service->snippets(), QList<Snippet>{pageAddress});
    EXPECT_EQ(rig.page->editor(), nullptr);
    EXPECT_FALSE(rig.page->model().selection());
}

TEST(SnippetsPage, TheEditorStaysWhileItsSnippetIsEditedAndIsReplacedForAnother)
{
    SnippetsPageRig rig({pageSignature, pageAddress});
    rig.choose(0);
    SnippetEditor* editor = rig.page->editor();
    ASSERT_NE(editor, nullptr);
    editor->triggerField()->setText(QStringLiteral(";sign"));
    editor->expansionEditor()->setPlainText(QStringLiteral("Yours"));
    EXPECT_EQ(rig.page->editor(), editor);
    EXPECT_EQ(rig.rows().first(), QStringLiteral(";sign"));
    EXPECT_EQ(rig.service->snippets().first().expansion, QStringLiteral("Yours"));
    EXPECT_EQ(editor->statusLabel()->text(), QStringLiteral("Typing ;sign will become this text."));

    rig.choose(1);
    ASSERT_NE(rig.page->editor(), nullptr);
    EXPECT_NE(rig.page->editor()->snippetId(), pageSignature.id);
    EXPECT_EQ(rig.page->editor()->triggerField()->text(), QStringLiteral(";addr"));
    EXPECT_EQ(rig.page->editor()->expansionEditor()->toPlainText(), QStringLiteral("12 Harbour Street"));
}

TEST(SnippetsPage, TriggersAndProblemsShowAsPlainText)
{
    const Snippet marked{QUuid::createUuid(), QStringLiteral("<b>x</b>"), QStringLiteral("bold"), true};
    const Snippet twin{QUuid::createUuid(), QStringLiteral("<b>x</b>"), QStringLiteral("again"), true};
    SnippetsPageRig rig({marked, twin});
    rig.choose(0);
    QLabel* status = rig.page->editor()->statusLabel();
    EXPECT_EQ(status->textFormat(), Qt::PlainText);
    EXPECT_EQ(status->text(), QStringLiteral("Another snippet already uses <b>x</b>"));
    EXPECT_EQ(rig.rows().first(), QStringLiteral("<b>x</b>"));
}

TEST(SnippetsPageScreenshots, ValidClashingAndSwitchedOffSnippetsAndAProblem)
{
    SnippetsPageRig rig({pageSignature, pageAddress, pageAddressTwin, pageDateOff});
    rig.choose(0);
    EXPECT_EQ(rig.page->editor()->statusLabel()->text(), QStringLiteral("Typing ;sig will become this text."));
    shownPicture(*rig.page, QSize(), QStringLiteral("snippets-page.png"));

    rig.choose(2);
    EXPECT_EQ(rig.page->editor()->statusLabel()->text(),
              QStringLiteral(";addr starts with this, so this would always fire first"));
    shownPicture(*rig.page, QSize(), QStringLiteral("snippet-editor-problem.png"));
}

TEST(SnippetsPage, TheSwitchStoresExpansionAndFollowsTheSetting)
{
    SnippetsPageRig rig({pageSignature});
    QCheckBox* expansion = rig.page->expansionSwitch();
    EXPECT_EQ(expansion->text(), QStringLiteral("Expand snippets as I type"));
    EXPECT_FALSE(expansion->isChecked());
    expansion->click();
    EXPECT_TRUE(rig.rules.read(Features::Snippets::SnippetsSettings::enabled));
    // Without an expander starting fails, and says so.
    EXPECT_EQ(rig.service->startError(), std::optional<QString>(QStringLiteral("Snippets could not start.")));
    rig.service->setSwitchedOn(false);
    EXPECT_FALSE(expansion->isChecked());
    EXPECT_FALSE(rig.rules.read(Features::Snippets::SnippetsSettings::enabled));
    EXPECT_EQ(rig.page->alfredImport().button()->toolTip(),
              QStringLiteral("Read a collection exported from Alfred as .alfredsnippets, and say what it holds before saving anything"));
}
