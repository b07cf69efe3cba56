#include "Features/Storage/Scan/ProjectArtifactScanner.h"

#include "Support/FileTree.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QThreadPool>

using namespace Features::Storage;
using ArtifactKind = ProjectArtifactKind;

namespace {

struct Found {
    QString relative;
    ArtifactKind kind;
    QString project;
    bool operator==(const Found&) const = default;
};

void PrintTo(const Found& found, std::ostream* out)
{
    *out << found.relative.toStdString() << " (" << ProjectArtifactKinds::rawValue(found.kind).toStdString() << ", "
         << found.project.toStdString() << ")";
}

QList<Found> discoverIn(const FileTree& tree, const ProjectArtifactScanner::CancellationCheck& isCancelled = {},
                        QThreadPool* pool = nullptr)
{
    QList<Found> result;
    for (const auto& candidate : ProjectArtifactScanner::discover({tree.path()}, isCancelled, pool)) {
        EXPECT_EQ(candidate.bytes, 0);
        result.append({candidate.path.mid(tree.path().size() + 1), candidate.kind, candidate.projectName});
    }
    return result;
}

void makeFolder(const FileTree& tree, const QString& relative)
{
    QDir().mkpath(tree.filePath(relative));
}

} // namespace

TEST(ProjectArtifactKind, MatchesNamesExactlyInDeclarationOrder)
{
    EXPECT_EQ(ProjectArtifactKinds::matching(QStringLiteral("node_modules")), ArtifactKind::nodeModules);
    EXPECT_EQ(ProjectArtifactKinds::matching(QStringLiteral(".venv")), ArtifactKind::pythonVirtualEnvironment);
    EXPECT_EQ(ProjectArtifactKinds::matching(QStringLiteral("env")), ArtifactKind::pythonVirtualEnvironment);
    EXPECT_EQ(ProjectArtifactKinds::matching(QStringLiteral("Pods")), ArtifactKind::cocoapods);
    EXPECT_FALSE(ProjectArtifactKinds::matching(QStringLiteral("Node_Modules")));
    EXPECT_FALSE(ProjectArtifactKinds::matching(QStringLiteral(" target")));
    EXPECT_EQ(ProjectArtifactKinds::all().size(), 13);
    for (ArtifactKind kind : ProjectArtifactKinds::all())
        EXPECT_EQ(ProjectArtifactKinds::fromRawValue(ProjectArtifactKinds::rawValue(kind)), kind);
    EXPECT_FALSE(ProjectArtifactKinds::fromRawValue(QStringLiteral("node_modules")));
    EXPECT_EQ(ProjectArtifactKinds::directoryName(ArtifactKind::pythonVirtualEnvironment), QStringLiteral("venv"));
}

TEST(ProjectArtifactScanner, RecordsQualifyingFoldersInProjectsAndEntersTheRest)
{
    FileTree tree;
    makeFolder(tree, QStringLiteral("app/node_modules/left-pad"));
    makeFolder(tree, QStringLiteral("app/.next/cache"));
    // Directly inside the root it is an ordinary folder, and is entered.
    makeFolder(tree, QStringLiteral("node_modules/pkg/node_modules"));
    tree.write(QStringLiteral("crate/Cargo.toml"), "[package]");
    makeFolder(tree, QStringLiteral("crate/target/debug"));
    makeFolder(tree, QStringLiteral("notes/target/node_modules"));
    tree.write(QStringLiteral("py/env/pyvenv.cfg"), "home = /usr/bin");
    makeFolder(tree, QStringLiteral("py/.venv/lib"));
    makeFolder(tree, QStringLiteral("ios/Pods"));
    tree.write(QStringLiteral("ios2/Podfile"), "");
    makeFolder(tree, QStringLiteral("ios2/Pods"));
    makeFolder(tree, QStringLiteral("other/Node_Modules/x/__pycache__"));
    makeFolder(tree, QStringLiteral("Music/band/node_modules"));
    makeFolder(tree, QStringLiteral("deep/Library/node_modules"));
    makeFolder(tree, QStringLiteral("site/.git/node_modules"));
    makeFolder(tree, QStringLiteral("hidden/.config/proj/node_modules"));
    tree.link(QStringLiteral("linked/node_modules"), tree.filePath(QStringLiteral("app/node_modules")));
    tree.link(QStringLiteral("linkedProject"), tree.filePath(QStringLiteral("app")));

    QList<Found> found = discoverIn(tree);
    const QList<Found> expected{{QStringLiteral("app/node_modules"), ArtifactKind::nodeModules, QStringLiteral("app")},
        {QStringLiteral("app/.next"), ArtifactKind::nextBuild, QStringLiteral("app")},
        {QStringLiteral("node_modules/pkg/node_modules"), ArtifactKind::nodeModules, QStringLiteral("pkg")},
        {QStringLiteral("crate/target"), ArtifactKind::rustTarget, QStringLiteral("crate")},
        {QStringLiteral("notes/target/node_modules"), ArtifactKind::nodeModules, QStringLiteral("target")},
        {QStringLiteral("py/env"), ArtifactKind::pythonVirtualEnvironment, QStringLiteral("py")},
        {QStringLiteral("ios2/Pods"), ArtifactKind::cocoapods, QStringLiteral("ios2")},
        {QStringLiteral("other/Node_Modules/x/__pycache__"), ArtifactKind::pythonCache, QStringLiteral("x")}};
    // Folders come in the order the file system lists them; compare as sets,
    // and check the order inside one folder separately.
    auto byPath = [](const Found& left, const Found& right) { return left.relative < right.relative; };
    QList<Found> sortedExpected = expected;
    std::sort(found.begin(), found.end(), byPath);
    std::sort(sortedExpected.begin(), sortedExpected.end(), byPath);
    EXPECT_EQ(found, sortedExpected);
}

TEST(ProjectArtifactScanner, ListsTwelveLevelsBelowTheRootAndNoDeeper)
{
    FileTree tree;
    QString eleven;
    for (int level = 1; level <= 11; ++level)
        eleven += QStringLiteral("l%1/").arg(level);
    // The folder at depth 12 is listed: its node_modules is found.
    makeFolder(tree, eleven + QStringLiteral("l12/node_modules"));
    // One level further down is never seen.
    makeFolder(tree, eleven + QStringLiteral("l12b/l13/node_modules"));
    const QList<Found> found = discoverIn(tree);
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.first().project, QStringLiteral("l12"));
}

TEST(ProjectArtifactScanner, CancellingStopsTheWalk)
{
    FileTree tree;
    makeFolder(tree, QStringLiteral("app/node_modules"));
    EXPECT_TRUE(discoverIn(tree, [] { return true; }).isEmpty());
    EXPECT_EQ(discoverIn(tree, [] { return false; }).size(), 1);
}

TEST(ProjectArtifactScanner, HelpersFromAPoolFindTheSameFoldersInTheWalksOrder)
{
    FileTree tree;
    for (int project = 0; project < 40; ++project) {
        const QString place = QStringLiteral("area%1/group%2/project%3").arg(project % 3).arg(project % 7).arg(project);
        makeFolder(tree, place + (project % 2 ? QStringLiteral("/node_modules/inner/node_modules")
                                              : QStringLiteral("/src/deeper/.next")));
        if (project % 5 == 0) {
            makeFolder(tree, place + QStringLiteral("/target"));
            QFile(tree.filePath(place + QStringLiteral("/Cargo.toml"))).open(QIODevice::WriteOnly);
        }
    }
    QThreadPool pool;
    pool.setMaxThreadCount(4);
    const QList<Found> alone = discoverIn(tree);
    ASSERT_EQ(alone.size(), 48);
    for (int run = 0; run < 5; ++run)
        EXPECT_EQ(discoverIn(tree, {}, &pool), alone);
}
