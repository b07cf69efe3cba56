#include "Features/ProblemReport/DiagnosticReport.h"

#include <gtest/gtest.h>

using Features::ProblemReport::DiagnosticReport;

namespace {

DiagnosticReport::Facts reportSampleFacts()
{
    return {.appVersion = "2.3 (230)",
            .system = "Debian GNU/Linux 12 (bookworm)",
            .model = "ThinkPad X1",
            .chip = "Intel(R) Core(TM) i7",
            .memory = "16 GB",
            .sections = {"Clipboard", "Battery"},
            .controlsOn = {"Keep awake"},
            .alertsOn = {"Battery is low", "Disk is nearly full"}};
}

} // namespace

TEST(DiagnosticReport, RedactsTheHomeFolderOnlyWhereItIsAWholeComponent)
{
    struct Case {
        QString text, home, expected;
    };
    const Case cases[] = {
        {"/home/me/.config/x", "/home/me", "~/.config/x"},
        {"/home/me", "/home/me", "~"},
        {"in /home/me.", "/home/me", "in ~."},
        {"/home/me, then", "/home/me/", "~, then"},
        {"/home/mel /home/me-old /home/me_2 /home/me.backup", "/home/me", "/home/mel /home/me-old /home/me_2 /home/me.backup"},
        {"/home/me/x", "/", "/home/me/x"},
        {"/home/me/x", "", "/home/me/x"},
        {"/home/a+b(c)/f", "/home/a+b(c)", "~/f"},
        {"me@example.com /home/ME", "/home/me", "me@example.com /home/ME"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DiagnosticReport::redact(c.text, c.home), c.expected) << c.text.toStdString();
}

TEST(DiagnosticReport, ComposesTheLinesInOrder)
{
    const QString facts = "Tessary 2.3 (230)\nSystem Debian GNU/Linux 12 (bookworm)\n"
                          "Computer ThinkPad X1, Intel(R) Core(TM) i7, 16 GB\nSections on: Clipboard, Battery\n"
                          "Controls on: Keep awake\nAlerts set to warn when: Battery is low, Disk is nearly full";
    EXPECT_EQ(DiagnosticReport::compose("  \n It broke\nat /home/me/x \t", reportSampleFacts(), std::nullopt, "/home/me"),
              "Tessary problem report\n\nWhat happened:\nIt broke\nat ~/x\n\n" + facts);
    EXPECT_EQ(DiagnosticReport::compose(" \n ", reportSampleFacts(), QString(), "/home/me"),
              "Tessary problem report\n\nWhat happened:\n(not described)\n\n" + facts
                  + "\n\nTessary's log, last hour:\n(empty)");
    DiagnosticReport::Facts none = reportSampleFacts();
    none.sections.clear();
    none.controlsOn.clear();
    none.alertsOn.clear();
    EXPECT_TRUE(DiagnosticReport::compose("x", none, QString("a\nb"), "/home/me")
                    .endsWith("Sections on: none\nControls on: none\nAlerts set to warn when: none\n\n"
                              "Tessary's log, last hour:\na\nb"));
}

TEST(DiagnosticReport, FillsMissingVersions)
{
    EXPECT_EQ(DiagnosticReport::appVersion(std::nullopt, std::nullopt), "dev (?)");
    EXPECT_EQ(DiagnosticReport::appVersion(QString("2.3"), QString("230")), "2.3 (230)");
}

TEST(DiagnosticReport, KeepsTheLastLinesOfTheLog)
{
    QList<Base::LogEntry> entries;
    const QDateTime start(QDate(2025, 3, 9), QTime(10, 0), Qt::UTC);
    for (int index = 0; index < 700; ++index)
        entries.append({start.addSecs(index), "com.tessary.app", "app", Base::LogLevel::info,
                        QStringLiteral("entry %1\nsecond line").arg(index)});
    const QStringList lines = DiagnosticReport::logText(entries, 600).split('\n');
    ASSERT_EQ(lines.size(), 600);
    EXPECT_TRUE(lines.first().endsWith("[app] entry 100 second line")) << lines.first().toStdString();
    EXPECT_TRUE(lines.last().endsWith("[app] entry 699 second line"));
    EXPECT_EQ(DiagnosticReport::logText({}, 600), QString());
}
