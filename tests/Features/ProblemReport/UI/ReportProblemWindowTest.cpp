#include "Features/ProblemReport/UI/ReportProblemWindow.h"

#include "Features/ProblemReport/ReportProblemModel.h"
#include "Support/Eventually.h"
#include "Support/ShownPicture.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSemaphore>

using Features::ProblemReport::DiagnosticReport;
using Features::ProblemReport::ReportProblemModel;
using Features::ProblemReport::ReportProblemWindow;

// The buttons wait for a log read the report would include, and the preview
// is the report as it would be sent.
TEST(ReportProblemWindow, ShowsTheReportAndWaitsForTheLog)
{
    QSemaphore release;
    QString copied;
    ReportProblemModel model({
        .facts = [] { return DiagnosticReport::Facts{.appVersion = "1.0 (100)", .system = "Debian GNU/Linux 12 (bookworm)",
                                                     .model = "ThinkPad X1 Carbon", .chip = "Intel(R) Core(TM) i7-1165G7",
                                                     .memory = "16 GB", .sections = {"Clipboard", "Battery", "Network"},
                                                     .controlsOn = {"Keep awake", "Clipboard history"}}; },
        .readLog = [&release]() -> std::optional<QString> {
            release.acquire();
            return QStringLiteral("2025-03-09T14:05:09.120 notice [app] Launch finished\n"
                                  "2025-03-09T14:05:10.002 info [clipboard] History loaded: 120 entries\n"
                                  "2025-03-09T14:06:31.540 error [network] Interface list failed: /home/me/x");
        },
        .home = "/home/me",
        .copyText = [&copied](const QString& text) { copied = text; },
        .chooseSavePath = [](const QString&) { return QString(); },
        .attachmentFolder = [] { return QString(); },
        .composeMail = {},
        .reveal = [](const QString&) {},
        .openAddress = [](const QUrl&) {},
    });
    ReportProblemWindow window(model);
    model.gather();
    EXPECT_FALSE(window.copyButton()->isEnabled());
    EXPECT_TRUE(window.preview()->toPlainText().endsWith("Tessary's log, last hour:\n(empty)"));
    window.diagnosticsToggle()->setChecked(false);
    EXPECT_TRUE(window.copyButton()->isEnabled());
    window.diagnosticsToggle()->setChecked(true);
    EXPECT_FALSE(window.emailButton()->isEnabled());

    release.release();
    ASSERT_TRUE(eventually([&] { return window.copyButton()->isEnabled(); }));
    window.descriptionField()->setPlainText("The battery readout froze after waking.");
    EXPECT_EQ(window.preview()->toPlainText(), model.report());
    EXPECT_TRUE(model.report().contains("Interface list failed: ~/x"));
    window.copyButton()->click();
    EXPECT_EQ(copied, model.report());
    EXPECT_EQ(window.noticeLabel()->text(), "Copied.");
    shownPicture(window, {620, 600}, "report-problem-window.png");
}
