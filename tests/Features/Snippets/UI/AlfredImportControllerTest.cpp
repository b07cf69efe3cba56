#include "Features/Snippets/UI/AlfredImportController.h"

#include "../AlfredArchiveBuilder.h"
#include "Features/Snippets/AlfredImportModel.h"
#include "Features/Snippets/AlfredImportPlan.h"
#include "Features/Snippets/SnippetService.h"
#include "Features/Snippets/SnippetStore.h"
#include "Features/Snippets/UI/AlfredImportSheet.h"
#include "Core/Settings/SettingsRules.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/Eventually.h"
#include "Support/ShownPicture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

using Features::Snippets::AlfredImportController;
using Features::Snippets::AlfredImportItem;
using Features::Snippets::AlfredImportPlan;
using Features::Snippets::AlfredImportSheet;
using Features::Snippets::Snippet;
using Features::Snippets::SnippetService;
using Features::Snippets::SnippetStore;

namespace {

const Snippet alfredExisting{QUuid::createUuid(), QStringLiteral(";sig"), QStringLiteral("Best regards"), true};

// A host widget with the import over its own service and folder; the file
// chooser gives whatever `chosen` holds.
struct AlfredImportRig {
    QTemporaryDir folder;
    Platform::Fake::FakeUserDefaults settings;
    Core::SettingsRules rules{settings};
    std::unique_ptr<SnippetService> service;
    QWidget host;
    std::optional<QString> chosen;
    AlfredImportController* controller = nullptr;

    AlfredImportRig()
    {
        SnippetStore(folder.path()).save({alfredExisting});
        service = std::make_unique<SnippetService>(std::make_unique<SnippetStore>(folder.path()), rules, nullptr,
                                                   [] { return true; });
        controller = new AlfredImportController(*service, &host, [this](QWidget*) { return chosen; });
        host.resize(600, 400);
        host.show();
    }
    void chooseArchive(const AlfredArchiveBuilder& archive)
    {
        chosen = archive.writeTo(folder.filePath(QStringLiteral("chosen.alfredsnippets")));
        controller->button()->click();
    }
    bool settled() const { return !controller->model().isReading(); }
    QStringList triggers() const
    {
        QStringList all;
        for (const Snippet& snippet : service->snippets())
            all.append(snippet.trigger + (snippet.isEnabled ? QString() : QStringLiteral(" (off)")));
        return all;
    }
};

AlfredArchiveBuilder alfredThree()
{
    return AlfredArchiveBuilder()
        .snippet("Signature", ";sig", "Best regards")
        .snippet("Address", ";addr", "12 Harbour Street")
        .snippet("Date", "", "{date:long}");
}

} // namespace

TEST(AlfredImportController, ImportAppendsThePlannedSnippetsInPlanOrder)
{
    AlfredImportRig rig;
    rig.chooseArchive(alfredThree());
    EXPECT_FALSE(rig.controller->button()->isEnabled());
    ASSERT_TRUE(eventually([&rig] { return rig.settled(); }));
    EXPECT_TRUE(rig.controller->button()->isEnabled());
    AlfredImportSheet* sheet = rig.controller->sheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->importButton()->text(), QStringLiteral("Import 2"));

    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(sheet, &enter);
    EXPECT_EQ(rig.triggers(), (QStringList{";sig", ";addr", " (off)"}));
    EXPECT_EQ(SnippetStore(rig.folder.path()).load(), rig.service->snippets());
    EXPECT_EQ(rig.controller->model().plan(), std::nullopt);
    EXPECT_FALSE(sheet->isVisible());
}

TEST(AlfredImportController, CancellingAtAnyStepSavesNothing)
{
    AlfredImportRig rig;
    rig.controller->button()->click();
    EXPECT_FALSE(rig.controller->model().isReading());
    EXPECT_FALSE(rig.controller->sheet());

    rig.chooseArchive(alfredThree());
    ASSERT_TRUE(eventually([&rig] { return rig.settled(); }));
    ASSERT_TRUE(rig.controller->sheet());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(rig.controller->sheet(), &escape);
    EXPECT_EQ(rig.triggers(), QStringList{";sig"});
    EXPECT_EQ(rig.controller->model().plan(), std::nullopt);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(rig.controller->sheet());

    // A later import starts afresh.
    rig.chooseArchive(alfredThree());
    ASSERT_TRUE(eventually([&rig] { return rig.settled(); }));
    ASSERT_TRUE(rig.controller->sheet());
    rig.controller->sheet()->cancelButton()->click();
    EXPECT_EQ(rig.triggers(), QStringList{";sig"});
}

TEST(AlfredImportController, AFailureShowsTheAlertUntilOK)
{
    AlfredImportRig rig;
    rig.chooseArchive(AlfredArchiveBuilder().file("readme.txt", "no snippets here"));
    ASSERT_TRUE(eventually([&rig] { return rig.settled(); }));
    QMessageBox* alert = rig.controller->alert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text(), QStringLiteral("Could not import"));
    EXPECT_EQ(alert->informativeText(), QStringLiteral("There are no Alfred snippets in that file."));
    EXPECT_FALSE(rig.controller->sheet());
    alert->button(QMessageBox::Ok)->click();
    EXPECT_EQ(rig.controller->model().error(), std::nullopt);
    EXPECT_EQ(rig.triggers(), QStringList{";sig"});
    EXPECT_TRUE(rig.controller->button()->isEnabled());
}

TEST(AlfredImportSheetScreenshots, APlanWithEveryKindOfRow)
{
    const auto item = [](const QString& name, const QString& trigger, const QString& expansion, bool isEnabled,
                         std::optional<QString> reason, bool isDuplicate, QStringList kept) {
        return AlfredImportItem{QUuid::createUuid(), name, Snippet{QUuid::createUuid(), trigger, expansion, isEnabled},
                                std::move(reason), isDuplicate, std::move(kept), {}};
    };
    AlfredImportPlan plan{{item("Signature", ";sig", "Best regards,\nAda", true, std::nullopt, false, {}),
                           item("Greeting", ";hi", "Hello {name}, {date} at {date:h:mm a}", true, std::nullopt, false,
                                {"{name}"}),
                           item("Today", "", "{date}", false, AlfredImportPlan::noKeyword, false, {}),
                           item("Manual", ";man", "Read the <b>manual</b>", false, AlfredImportPlan::notAutomatic, false, {}),
                           item("Address", ";addr", "12 Harbour Street", false, AlfredImportPlan::alreadyHere, true, {})},
                          1};
    plan.items[1].adjustedPlaceholders = {"{date:medium}", "{time:h:mm a}"};
    AlfredImportSheet sheet(plan);
    sheet.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(sheet.importButton()->text(), QStringLiteral("Import 4"));
    shownPicture(sheet, QSize(), QStringLiteral("alfred-import-sheet.png"));
}
