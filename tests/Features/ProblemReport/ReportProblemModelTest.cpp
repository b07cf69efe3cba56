#include "Features/ProblemReport/MailComposer.h"
#include "Features/ProblemReport/ReportProblemModel.h"

#include "Support/Eventually.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <atomic>

using Features::ProblemReport::DiagnosticReport;
using Features::ProblemReport::MailComposer;
using Features::ProblemReport::ReportProblemModel;

namespace {

// A stand-in world for the model: a log read the test releases, and records
// of what the actions did.
struct ReportWorld {
    QTemporaryDir folder;
    QSemaphore logReleases;
    std::atomic<int> reads = 0;
    QString copied;
    QString savePath;
    bool mailTaken = false;
    QStringList mailed;
    QStringList revealed;
    QList<QUrl> opened;

    ReportProblemModel::Dependencies dependencies()
    {
        return {
            .facts = [] { return DiagnosticReport::Facts{.appVersion = "1.0 (1)", .system = "Linux", .model = "unknown",
                                                         .chip = "unknown", .memory = "4 GB", .sections = {}, .controlsOn = {}}; },
            .readLog = [this]() -> std::optional<QString> {
                const int read = ++reads;
                logReleases.acquire();
                return QStringLiteral("log of read %1").arg(read);
            },
            .home = "/home/me",
            .copyText = [this](const QString& text) { copied = text; },
            .chooseSavePath = [this](const QString&) { return savePath; },
            .attachmentFolder = [this] { return folder.path(); },
            .composeMail = [this](const QString& subject, const QString& body, const QString& attachment,
                                  const QString& address) {
                mailed = {subject, body, attachment, address};
                return mailTaken;
            },
            .reveal = [this](const QString& path) { revealed.append(path); },
            .openAddress = [this](const QUrl& address) { opened.append(address); },
            .todayUtc = [] { return QDate(2025, 3, 7); },
        };
    }
};

} // namespace

TEST(ReportProblemModel, OnlyTheLatestGatheringSetsTheLogAndEndsTheBusyState)
{
    ReportWorld world;
    ReportProblemModel model(world.dependencies());
    EXPECT_EQ(model.report(), QString());
    model.gather();
    // Facts at once; the log part reads "(empty)" and the actions wait.
    EXPECT_TRUE(model.report().endsWith("Tessary's log, last hour:\n(empty)"));
    EXPECT_FALSE(model.actionsEnabled());
    model.setIncludesDiagnostics(false);
    EXPECT_TRUE(model.actionsEnabled());
    EXPECT_TRUE(model.report().endsWith("Controls on: none\nAlerts set to warn when: none"));
    model.setIncludesDiagnostics(true);

    model.gather(); // a second opening while the first read runs
    world.logReleases.release();
    ASSERT_TRUE(eventually([&] { return world.reads == 2; }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(model.isGathering());
    EXPECT_FALSE(model.log());
    world.logReleases.release();
    ASSERT_TRUE(eventually([&] { return !model.isGathering(); }));
    EXPECT_EQ(model.log(), QString("log of read 2"));
    EXPECT_TRUE(model.report().endsWith("Tessary's log, last hour:\nlog of read 2"));
}

TEST(ReportProblemModel, CopiesSavesAndWritesThePrivateAttachment)
{
    ReportWorld world;
    ReportProblemModel model(world.dependencies());
    model.setIncludesDiagnostics(false);
    model.gather();
    world.logReleases.release();
    model.setDescription("   ");
    model.copy();
    EXPECT_EQ(world.copied, model.report());
    EXPECT_EQ(model.notice(), QString("Copied."));

    model.save(); // cancelled: the notice stays
    EXPECT_EQ(model.notice(), QString("Copied."));
    world.savePath = world.folder.filePath("saved.txt");
    model.save();
    EXPECT_EQ(model.notice(), QString("Saved."));
    QFile saved(world.savePath);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(saved.readAll()), model.report());

    world.mailTaken = true;
    model.email();
    const QString attachment = world.folder.filePath("Tessary report 2025-03-07.txt");
    // The text is the description as typed, even blank.
    EXPECT_EQ(world.mailed, (QStringList{"Tessary problem report", "   ", attachment, ReportProblemModel::supportEmail}));
    EXPECT_EQ(QFileInfo(attachment).permissions() & 0x0077, 0);
    EXPECT_EQ(model.notice(), QString("Mail opened with the report attached. Nothing has been sent yet."));
}

TEST(ReportProblemModel, WithoutAMailProgramShowsTheFileAndOpensAMailtoAddress)
{
    ReportWorld world;
    ReportProblemModel model(world.dependencies());
    model.setIncludesDiagnostics(false);
    model.gather();
    world.logReleases.release();
    model.email();
    EXPECT_EQ(world.mailed.value(1), "The report is attached.");
    EXPECT_EQ(world.revealed, QStringList{world.folder.filePath("Tessary report 2025-03-07.txt")});
    ASSERT_EQ(world.opened.size(), 1);
    const QUrl address = world.opened.first();
    EXPECT_EQ(address.scheme(), "mailto");
    EXPECT_EQ(address.path(), ReportProblemModel::supportEmail);
    const QUrlQuery query(address);
    EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), "Tessary problem report");
    EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded), "Please attach the report file shown in the file manager.");
    EXPECT_EQ(model.notice(), QString("The report is shown in the file manager. Attach it to the message that opened."));

    world.folder.remove();
    model.email();
    EXPECT_TRUE(model.notice()->startsWith("The report could not be written: "));
}

TEST(MailComposer, HandsTheMessageToXdgEmailAsArguments)
{
    QTemporaryDir bin;
    const QString record = bin.filePath("argv");
    QFile stub(bin.filePath("xdg-email"));
    ASSERT_TRUE(stub.open(QIODevice::WriteOnly));
    stub.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1.tmp'\nmv '%1.tmp' '%1'\n")
                   .arg(record)
                   .toUtf8());
    stub.close();
    stub.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    EXPECT_EQ(MailComposer::program("relative:" + bin.path()), bin.filePath("xdg-email"));
    EXPECT_FALSE(MailComposer::program("relative:/nonexistent"));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toUtf8() + ":" + path);
    const bool started = MailComposer::compose("Tessary problem report", "it's $(broken); `x`", "/run/r.txt", "support@tessary.com");
    qputenv("PATH", path);
    ASSERT_TRUE(started);
    ASSERT_TRUE(eventually([&] { return QFile::exists(record); }));
    QFile recorded(record);
    ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(recorded.readAll()),
              "--subject\nTessary problem report\n--body\nit's $(broken); `x`\n--attach\n/run/r.txt\nsupport@tessary.com\n");
}
