#include "Core/Permissions/AutomationTarget.h"
#include "Platform/Permissions/Fake/FakePermissionProbe.h"
#include "Support/Eventually.h"
#include "UI/Settings/Permissions/PermissionNote.h"
#include "UI/Settings/Permissions/PermissionsPane.h"

#include <QLabel>
#include <QPushButton>
#include <QThreadPool>

#include <gtest/gtest.h>

using Platform::AutomationConsent;
using Platform::Fake::FakePermissionProbe;

namespace {

QString textOf(QWidget* parent, const QString& row, const QString& child)
{
    QWidget* found = parent->findChild<QWidget*>(row);
    if (!found)
        return QStringLiteral("<no %1>").arg(row);
    if (auto* label = found->findChild<QLabel*>(child))
        return label->text();
    if (auto* button = found->findChild<QPushButton*>(child))
        return button->isVisible() ? button->text() : QStringLiteral("<hidden>");
    return QStringLiteral("<no %1>").arg(child);
}

} // namespace

TEST(PermissionsPane, ShowsEveryPermissionWithItsStateAndButton)
{
    FakePermissionProbe probe;
    probe.accessibilityTrusted = true;
    probe.location = Platform::LocationAuthorization::refused;
    probe.camera = Platform::Authorization::notDetermined;
    probe.fullDisk = Platform::Authorization::notDetermined;
    probe.setConsent(QStringLiteral("com.apple.finder"), AutomationConsent::allowed);
    QThreadPool queue; // ends its queries before the probe goes
    UI::PermissionsPane pane(probe, {.consentQueue = &queue});
    pane.resize(640, 900);
    pane.show(); // showing the pane reads every state
    ASSERT_TRUE(eventually([&] { return pane.model().automation().size() == Core::AutomationTarget::all().size(); }));

    const struct {
        QString kind, title, state, button;
    } rows[] = {
        {"accessibility", "Accessibility", "Allowed", "<hidden>"},
        {"screenRecording", "Screen Recording", "Not asked yet", "Allow…"},
        {"automation", "Automation", "<no state>", "Open the desktop's Settings…"},
        {"location", "Location", "Not allowed", "Open the desktop's Settings…"},
        {"contacts", "Contacts", "Not asked yet", "Allow…"},
        {"camera", "Camera", "Not asked yet", "Allow…"},
        {"fullDiskAccess", "Full Disk Access", "Could not be checked", "Open the desktop's Settings…"},
    };
    for (const auto& row : rows) {
        const QString name = "permission." + row.kind;
        EXPECT_EQ(textOf(&pane, name, "title"), row.title);
        EXPECT_EQ(textOf(&pane, name, "state"), row.state) << row.kind.toStdString();
        EXPECT_EQ(textOf(&pane, name, "button"), row.button) << row.kind.toStdString();
        EXPECT_FALSE(textOf(&pane, name, "explanation").isEmpty());
    }
    EXPECT_EQ(textOf(&pane, "target.com.apple.finder", "state"), "Allowed");
    EXPECT_EQ(textOf(&pane, "target.com.apple.finder", "use"),
              "The selection, file actions, cut and paste, and emptying the Trash");
    EXPECT_EQ(textOf(&pane, "target.com.spotify.client", "state"), "Asked when first used");
    EXPECT_TRUE(pane.findChild<QLabel*>("checkedAt")->text().startsWith("Checked at "));
    EXPECT_EQ(pane.findChild<QPushButton*>("checkAgain")->text(), "Check Again");

    // Pressing a row's button acts through the model and updates the row.
    pane.findChild<QWidget*>("permission.screenRecording")->findChild<QPushButton*>("button")->click();
    EXPECT_EQ(textOf(&pane, "permission.screenRecording", "state"), "Not allowed");
    EXPECT_EQ(textOf(&pane, "permission.screenRecording", "button"), "Open the desktop's Settings…");

    // Where no settings page opens, the pane says why.
    probe.settingsUnavailable = QStringLiteral("Linux has no settings page for this permission, so nothing was opened.");
    pane.findChild<QWidget*>("permission.screenRecording")->findChild<QPushButton*>("button")->click();
    auto* notice = pane.findChild<QLabel*>("settingsNotice");
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), *probe.settingsUnavailable);

    EXPECT_FALSE(pane.grab().isNull());
}

TEST(PermissionsPane, IsFoundByItsTitlesAndTheNoteLeadsToIt)
{
    EXPECT_EQ(UI::PermissionsPane::searchLabels(),
              QStringList({"Accessibility", "Screen Recording", "Automation", "Location", "Contacts", "Camera",
                           "Full Disk Access", "Permissions", "Check Again"}));

    int opened = 0;
    UI::PermissionNote note(Core::TessaryPermission::contacts, "Needs Contacts.", [&] { ++opened; });
    EXPECT_EQ(note.findChild<QLabel*>("text")->text(), "Needs Contacts.");
    auto* button = note.findChild<QPushButton*>("button");
    EXPECT_EQ(button->text(), "Permissions…");
    button->click();
    EXPECT_EQ(opened, 1);
}

// Where the session can never grant it (Wayland, no display), the row says
// why in the system's sentence and offers no button that could not help.
TEST(PermissionsPane, AccessibilityRefusedByTheSystemSaysWhyAndOffersNothing)
{
    FakePermissionProbe probe;
    probe.accessibilityRefused = QStringLiteral("This session has no X11 display to listen to.");
    QThreadPool queue;
    UI::PermissionsPane pane(probe, {.consentQueue = &queue});
    pane.resize(640, 900);
    pane.show();

    const QString row = QStringLiteral("permission.accessibility");
    EXPECT_EQ(textOf(&pane, row, "state"), "Not allowed");
    EXPECT_EQ(textOf(&pane, row, "reason"), probe.accessibilityRefused);
    EXPECT_EQ(textOf(&pane, row, "button"), "<hidden>");
    EXPECT_EQ(textOf(&pane, QStringLiteral("permission.camera"), "reason"), "");
    queue.waitForDone();
}
