#include "Support/TestCopy.h"

#include "Support/Eventually.h"

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

#include <string>

void TestCopy::run(const QString& test, const QStringList& arguments, const QProcessEnvironment& environment,
                   Skipped skipped, int waitMs)
{
    // A copy of a copy ends before its parent does too.
    const qint64 bound = std::min<qint64>(waitMs, testCopyTimeLeftMs());
    QProcess copy;
    QProcessEnvironment copyEnvironment = QProcessEnvironment::systemEnvironment();
    copyEnvironment.insert(environment);
    copyEnvironment.insert(QString::fromLatin1(testCopyDeadlineVariable),
                           QString::number(monotonicMilliseconds() + std::max<qint64>(0, bound - endingMs)));
    copy.setProcessEnvironment(copyEnvironment);
    copy.setProcessChannelMode(QProcess::MergedChannels);
    copy.start(QCoreApplication::applicationFilePath(), QStringList(arguments) << QStringLiteral("--gtest_filter=") + test);
    const bool ended = copy.waitForFinished(int(bound));
    if (!ended) {
        // What it found so far is printed already: gtest flushes each finding.
        copy.kill();
        copy.waitForFinished(5000);
    }
    const QString output = QString::fromUtf8(copy.readAll());
    const bool passed = ended && copy.exitStatus() == QProcess::NormalExit && copy.exitCode() == 0
                        && output.contains(QLatin1String("[  PASSED  ] 1 test"));
    if (passed)
        return;
    if (ended && skipped == Skipped::skips && output.contains(QLatin1String("[  SKIPPED ] 1 test"))
        && !output.contains(QLatin1String("[  FAILED  ]")))
        GTEST_SKIP() << "The child " << test.toStdString() << " skipped" << ":\n" << output.toStdString();
    // A copy that skipped, for whatever reason, did not test what its parent claims.
    ADD_FAILURE() << "The child " << test.toStdString() << " "
                  << (ended ? "did not pass (status " + std::to_string(copy.exitCode()) + ")"
                            : "did not end in " + std::to_string(bound / 1000) + " s")
                  << ":\n"
                  << output.toStdString();
}

bool TestCopy::runsAloneHere()
{
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    if (unit.test_to_run_count() == 1)
        return true;
    const ::testing::TestInfo& test = *unit.current_test_info();
    run(QString::fromUtf8(test.test_suite_name()) + u'.' + QString::fromUtf8(test.name()), {}, {}, Skipped::skips);
    return false;
}
