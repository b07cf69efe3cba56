#include "Support/DisplayProcess.h"
#include "Support/VirtualDisplay.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr const char* probeVariable = "TESSARY_SKIPPED_CHILD_PROBE";
constexpr const char* displayVariable = "TESSARY_SKIPPED_CHILD_DISPLAY";

QString ownName()
{
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    return QString::fromLatin1(test.test_suite_name()) + QLatin1Char('.') + QString::fromLatin1(test.name());
}

// The properties ctest decides a skip by, as this build gave them to this
// very test, written as a CTestTestfile's set_tests_properties reads them.
QString skipProperties(const QString& ctest, const QString& testsFolder)
{
    QProcess listing;
    listing.start(ctest, {QStringLiteral("--test-dir"), testsFolder, QStringLiteral("--show-only=json-v1"),
                          QStringLiteral("-R"), QLatin1Char('^') + QRegularExpression::escape(ownName()) + QLatin1Char('$')});
    if (!listing.waitForFinished(60000))
        return {};
    const QJsonArray tests = QJsonDocument::fromJson(listing.readAllStandardOutput()).object()[QLatin1String("tests")].toArray();
    if (tests.size() != 1)
        return {};
    QString properties;
    for (const QJsonValue property : tests.first().toObject()[QLatin1String("properties")].toArray()) {
        const QString name = property[QLatin1String("name")].toString();
        const QJsonValue value = property[QLatin1String("value")];
        if (name == QLatin1String("SKIP_RETURN_CODE"))
            properties += QStringLiteral(" SKIP_RETURN_CODE %1").arg(value.toInt());
        if (name == QLatin1String("SKIP_REGULAR_EXPRESSION"))
            for (const QJsonValue pattern : value.toArray())
                properties += QStringLiteral(" SKIP_REGULAR_EXPRESSION [==[%1]==]").arg(pattern.toString());
    }
    return properties;
}

} // namespace

// A parent whose child on a display skipped has not tested what it claims:
// ctest, reading this build's rules, reports it failed, though the output it
// prints holds the child's skip.
TEST(ChildSkips, FailItsParentUnderCtest)
{
    const QString ctest = QStandardPaths::findExecutable(QStringLiteral("ctest"));
    if (ctest.isEmpty() || !VirtualDisplay::isInstalled())
        GTEST_SKIP() << "Needs ctest and Xvfb.";
    const QString testsFolder = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath();
    const QString properties = skipProperties(ctest, testsFolder);
    ASSERT_FALSE(properties.isEmpty()) << "ctest lists no skip rule for " << ownName().toStdString();

    QTemporaryDir folder;
    QFile testFile(folder.filePath(QStringLiteral("CTestTestfile.cmake")));
    ASSERT_TRUE(testFile.open(QIODevice::WriteOnly));
    testFile.write(QStringLiteral("add_test(parent [==[%1]==] --gtest_filter=ChildSkipsChild.RunsAChildThatSkips)\n"
                                  "set_tests_properties(parent PROPERTIES ENVIRONMENT \"%2=1\"%3)\n")
                       .arg(QCoreApplication::applicationFilePath(), QString::fromLatin1(probeVariable), properties)
                       .toUtf8());
    testFile.close();

    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(ctest, {QStringLiteral("--test-dir"), folder.path(), QStringLiteral("--output-on-failure")});
    ASSERT_TRUE(run.waitForFinished(120000));
    const QString output = QString::fromUtf8(run.readAll());
    ASSERT_TRUE(output.contains(QLatin1String("The child ChildSkipsChild.SkipsOnItsDisplay did not pass")))
        << output.toStdString();
    EXPECT_NE(run.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QLatin1String("***Failed"))) << output.toStdString();
}

TEST(ChildSkipsChild, RunsAChildThatSkips)
{
    if (qEnvironmentVariableIsEmpty(probeVariable))
        GTEST_SKIP() << "Runs only under ChildSkips.FailItsParentUnderCtest.";
    DisplayProcess::run(QStringLiteral("ChildSkipsChild.SkipsOnItsDisplay"), displayVariable);
}

TEST(ChildSkipsChild, SkipsOnItsDisplay)
{
    GTEST_SKIP() << "Made to skip, as a child that found something missing would.";
}
