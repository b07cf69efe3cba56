#include "Features/Storage/Scan/HomePlaces.h"
#include "Features/Storage/Scan/ReclaimableCatalogue.h"
#include "Features/Storage/Space/FolderBreakdown.h"

#include "Support/FileTree.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QThreadPool>

using namespace Features::Storage;

TEST(FolderBreakdown, ClassifiesFoldersByModelNamesCatalogueAndBuildKinds)
{
    const QString home = QStringLiteral("/home/ana");
    const auto catalogue = ReclaimableCatalogue::all(HomePlaces::under(home));
    const QSet<QString> present{QStringLiteral("/w/rust/Cargo.toml"), QStringLiteral("/w/ios/Podfile"),
        QStringLiteral("/w/py/venv/pyvenv.cfg")};
    const auto exists = [&present](const QString& path) { return present.contains(path); };
    const struct {
        const char* path;
        FolderKind kind;
    } cases[] = {
        {"/home/ana/.cache", FolderKind::cache},
        {"/home/ana/Library/Developer/Xcode/DerivedData", FolderKind::build},
        {"/home/ana/Library/Developer/Xcode/Archives", FolderKind::other},
        {"/home/ana/Library/Developer/CoreSimulator/Devices", FolderKind::other},
        {"/somewhere/.ollama", FolderKind::aiModels},
        {"/home/ana/.ollama/models", FolderKind::cache},
        {"/home/ana/./.ollama/models/", FolderKind::cache},
        {"/w/rust/target", FolderKind::build},
        {"/w/notes/target", FolderKind::other},
        {"/w/ios/Pods", FolderKind::build},
        {"/w/other/Pods", FolderKind::other},
        {"/w/py/venv", FolderKind::build},
        {"/w/py/.venv", FolderKind::other},
        {"/w/js/node_modules", FolderKind::build},
        {"/w/.npm", FolderKind::cache},
        {"/w/.gradle", FolderKind::build},
        {"/w/Photos", FolderKind::other},
        {"/w/DerivedData", FolderKind::build},
    };
    for (const auto& row : cases)
        EXPECT_EQ(FolderBreakdown::classify(QString::fromUtf8(row.path), catalogue, exists), row.kind) << row.path;
    EXPECT_EQ(FolderItem::kindFromRawValue(QStringLiteral("aiModels")), FolderKind::aiModels);
    EXPECT_FALSE(FolderItem::kindFromRawValue(QStringLiteral("Cache")));
}

TEST(FolderBreakdown, MeasuresChildrenLargestFirstAndNeverThroughLinks)
{
    FileTree tree;
    tree.write(QStringLiteral("big.bin"), QByteArray(1'000'000, 'b'));
    QDir().mkpath(tree.filePath(QStringLiteral("empty/only/folders")));
    tree.write(QStringLiteral("project/node_modules/a.js"), QByteArray(300'000, 'a'));
    tree.write(QStringLiteral("project/node_modules/b.js"), QByteArray(300'000, 'a'));
    tree.link(QStringLiteral("link"), tree.filePath(QStringLiteral("project")));
    QThreadPool pool;
    const auto items = FolderBreakdown::scan(tree.path(), {}, pool, {});
    ASSERT_EQ(items.size(), 4);
    EXPECT_TRUE(items.at(0).path.endsWith(QStringLiteral("/big.bin")));
    EXPECT_FALSE(items.at(0).isDirectory);
    EXPECT_EQ(items.at(0).items, 1);
    EXPECT_EQ(items.at(0).logicalBytes, 1'000'000);
    EXPECT_TRUE(items.at(1).path.endsWith(QStringLiteral("/project")));
    EXPECT_EQ(items.at(1).items, 2);
    EXPECT_EQ(items.at(1).logicalBytes, 600'000);
    EXPECT_EQ(items.at(1).kind, FolderKind::other);
    const FolderItem& empty = items.at(2).path.endsWith(QStringLiteral("/empty")) ? items.at(2) : items.at(3);
    const FolderItem& link = items.at(2).path.endsWith(QStringLiteral("/link")) ? items.at(2) : items.at(3);
    EXPECT_TRUE(empty.isDirectory);
    EXPECT_EQ(empty.items, 0);
    EXPECT_FALSE(empty.logicalBytes) << "no regular file beneath it reports a size";
    EXPECT_FALSE(link.isDirectory);
    EXPECT_LT(link.allocatedBytes, 300'000);

    EXPECT_TRUE(FolderBreakdown::scan(tree.path(), {}, pool, [] { return true; }).isEmpty());
    EXPECT_TRUE(FolderBreakdown::scan(tree.filePath(QStringLiteral("missing")), {}, pool, {}).isEmpty());
}
