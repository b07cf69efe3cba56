#include "Core/Permissions/DesktopService.h"
#include "Platform/Permissions/Fake/FakePermissionProbe.h"
#include "Support/Eventually.h"
#include "UI/Settings/Permissions/PermissionNote.h"
#include "UI/Settings/Permissions/PermissionsPane.h"

#include <QLabel>
#include <QPushButton>
#include <QThreadPool>

#include <gtest/gtest.h>

using Platform::Fake::FakePermissionProbe;

namespace {

QString textOf(QWidget* parent, const QString& row, const QString& child)
{
    QWidget* found = parent->findChild<QWidget*>(row);
    if (!found)
        return QStringLiteral("<no %1>").arg(row);
    if (auto* label = found->findChild<QLabel*>(child))
        return label->isVisible() ? label->text() : QStringLiteral("<hidden>");
    if (auto* button = found->findChild<QPushButton*>(child))
        return button->isVisible() ? button->text() : QStringLiteral("<hidden>");
    return QStringLiteral("<no %1>").arg(child);
}

} // namespace

// The pane lists the gates Linux has, each as it is and with how to give
// it; nothing of another system's permissions, nothing granted for show.
TEST(PermissionsPane, ShowsEveryGateWithItsTrueStateAndHowToGiveIt)
{
    FakePermissionProbe probe;
    probe.screenRecordingAllowed = true; // an X11 session
    probe.cameraConnected = true;
    probe.camera = Platform::Authorization::authorized;
    probe.setServiceRuns(QStringLiteral("org.freedesktop.Notifications"), true);
    QThreadPool queue; // ends its queries before the probe goes
    QString copied;
    UI::PermissionsPane pane(probe, {.serviceQueue = queue,
                                     .inputAccessHelper = QStringLiteral("/usr/bin/tessary-grant-input-access"),
                                     .copy = [&](const QString& text) { copied = text; }});
    pane.resize(640, 900);
    pane.show(); // showing the pane reads every state
    ASSERT_TRUE(eventually([&] { return pane.model().services().size() == Core::DesktopService::all().size(); }));

    const struct {
        QString gate, title, state, button;
    } rows[] = {
        {"x11Session", "X11 session", "Allowed", "<hidden>"},
        {"inputDevices", "Input devices", "Not allowed", "Copy Command"},
        {"camera", "Camera", "Allowed", "<hidden>"},
        {"desktopServices", "Desktop services", "<no state>", "<hidden>"},
    };
    for (const auto& row : rows) {
        const QString name = "gate." + row.gate;
        EXPECT_EQ(textOf(&pane, name, "title"), row.title);
        EXPECT_EQ(textOf(&pane, name, "state"), row.state) << row.gate.toStdString();
        EXPECT_EQ(textOf(&pane, name, "button"), row.button) << row.gate.toStdString();
        EXPECT_FALSE(textOf(&pane, name, "explanation").isEmpty());
    }
    for (const char* gone : {"permission.accessibility", "permission.screenRecording", "permission.fullDiskAccess",
                             "target.com.apple.systemevents", "target.com.apple.Music"})
        EXPECT_FALSE(pane.findChild<QWidget*>(QString::fromLatin1(gone))) << gone;
    // Keyboard cleaning is listed under its own gate, not under the X server's.
    EXPECT_FALSE(textOf(&pane, "gate.x11Session", "explanation").contains("Keyboard cleaning"));
    EXPECT_TRUE(textOf(&pane, "gate.inputDevices", "explanation").contains("Keyboard cleaning"));
    EXPECT_TRUE(textOf(&pane, "gate.inputDevices", "fix").endsWith("/usr/bin/tessary-grant-input-access"));
    EXPECT_EQ(textOf(&pane, "gate.camera", "fix"), "<hidden>");

    EXPECT_EQ(textOf(&pane, "service.org.freedesktop.Notifications", "state"), "Running");
    EXPECT_EQ(textOf(&pane, "service.org.freedesktop.NetworkManager", "state"), "Not running");
    EXPECT_EQ(textOf(&pane, "service.org.freedesktop.NetworkManager", "use"),
              "The Wi-Fi network's name and VPN connections");
    EXPECT_TRUE(pane.findChild<QLabel*>("checkedAt")->text().startsWith("Checked at "));

    // The input devices' button hands over the helper's command and says so.
    pane.findChild<QWidget*>("gate.inputDevices")->findChild<QPushButton*>("button")->click();
    EXPECT_EQ(copied, "/usr/bin/tessary-grant-input-access");
    auto* notice = pane.findChild<QLabel*>("notice");
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(notice->text().startsWith("Copied."));
    queue.waitForDone();
}

TEST(PermissionsPane, IsFoundByItsGatesAndServicesAndTheNoteLeadsToIt)
{
    const QStringList labels = UI::PermissionsPane::searchLabels();
    for (const char* word : {"X11 session", "Input devices", "Camera", "Desktop services", "NetworkManager",
                             "Permissions", "Check Again"})
        EXPECT_TRUE(labels.contains(QString::fromLatin1(word))) << word;
    EXPECT_FALSE(labels.contains("Full Disk Access"));

    int opened = 0;
    UI::PermissionNote note(Core::TessaryPermission::contacts, "Needs Contacts.", [&] { ++opened; });
    EXPECT_EQ(note.findChild<QLabel*>("text")->text(), "Needs Contacts.");
    auto* button = note.findChild<QPushButton*>("button");
    EXPECT_EQ(button->text(), "Permissions…");
    button->click();
    EXPECT_EQ(opened, 1);
}

// Where the session can never give it (Wayland, no display), the row says
// why in the system's sentence and how to get an X11 session.
TEST(PermissionsPane, AnX11SessionRefusedSaysWhyAndHowToGetOne)
{
    FakePermissionProbe probe;
    probe.accessibilityRefused = QStringLiteral("This session has no X11 display to listen to.");
    QThreadPool queue;
    UI::PermissionsPane pane(probe, {.serviceQueue = queue});
    pane.resize(640, 900);
    pane.show();

    const QString row = QStringLiteral("gate.x11Session");
    EXPECT_EQ(textOf(&pane, row, "state"), "Not allowed");
    EXPECT_EQ(textOf(&pane, row, "reason"), probe.accessibilityRefused);
    EXPECT_TRUE(textOf(&pane, row, "fix").contains("Xorg"));
    EXPECT_EQ(textOf(&pane, row, "button"), "<hidden>");
    // Without the clipboard to hand it to, no button.
    EXPECT_EQ(textOf(&pane, QStringLiteral("gate.inputDevices"), "button"), "<hidden>");
    queue.waitForDone();
}
