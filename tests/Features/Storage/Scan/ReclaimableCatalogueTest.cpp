#include "Features/Storage/Scan/HomePlaces.h"
#include "Features/Storage/Scan/ReclaimableCatalogue.h"

#include <gtest/gtest.h>

using namespace Features::Storage;
using Safety = ReclaimableItem::Safety;

namespace {

const HomePlaces catalogueHome = HomePlaces::under(QStringLiteral("/home/ana"));

} // namespace

TEST(ReclaimableCatalogue, ListsTwentyUnmeasuredPlacesAndEachCallIsFresh)
{
    QList<ReclaimableItem> first = ReclaimableCatalogue::all(catalogueHome);
    ASSERT_EQ(first.size(), 20);
    for (const ReclaimableItem& item : first) {
        EXPECT_FALSE(item.bytes.has_value()) << item.id.toStdString();
        EXPECT_FALSE(item.fileCount.has_value()) << item.id.toStdString();
    }
    first[0].bytes = 12;
    first[0].name = QStringLiteral("changed");
    EXPECT_EQ(ReclaimableCatalogue::all(catalogueHome), ReclaimableCatalogue::all(catalogueHome));
    EXPECT_EQ(ReclaimableCatalogue::all(catalogueHome).at(0).name, QStringLiteral("Derived data"));
}

TEST(ReclaimableCatalogue, MapsLibraryPlacesToTheXdgFolders)
{
    const auto items = ReclaimableCatalogue::all(catalogueHome);
    EXPECT_EQ(items.at(1).path, QStringLiteral("/home/ana/Library/Developer/Xcode/iOS DeviceSupport"));
    EXPECT_EQ(items.at(13).path, QStringLiteral("/home/ana/Library/Containers/com.docker.docker/Data"));
    EXPECT_EQ(items.at(6).path, QStringLiteral("/home/ana/.local/share/pnpm/store"));
    EXPECT_EQ(items.at(7).path, QStringLiteral("/home/ana/.cache/yarn"));
    EXPECT_EQ(items.at(16).path, QStringLiteral("/home/ana/.cache/lm-studio/models"));
    EXPECT_EQ(items.at(19).id, QStringLiteral("Library/Caches"));
    EXPECT_EQ(items.at(19).path, QStringLiteral("/home/ana/.cache"));
    for (int row : {7, 8, 9})
        EXPECT_TRUE(items.at(row).path.startsWith(items.at(19).path + u'/')) << row;
}

TEST(ReclaimableCatalogue, OnlyArchivesSimulatorsAndDockerHoldRealData)
{
    const auto items = ReclaimableCatalogue::all(catalogueHome);
    QList<int> realData;
    QList<int> models;
    for (int row = 0; row < items.size(); ++row) {
        if (items.at(row).safety == Safety::losesState)
            realData.append(row + 1);
        if (ReclaimableCatalogue::isAiModelPlace(items.at(row)))
            models.append(row + 1);
    }
    EXPECT_EQ(realData, (QList<int>{3, 4, 14}));
    EXPECT_EQ(models, (QList<int>{15, 16, 17, 18}));
}

TEST(ReclaimableCatalogue, UserCachesAreMeasuredApartFromTheModelsInsideThem)
{
    const auto items = ReclaimableCatalogue::all(catalogueHome);
    EXPECT_EQ(ReclaimableCatalogue::placesMeasuredApart(items.at(19), items),
              (QStringList{QStringLiteral("/home/ana/.cache/lm-studio/models"), QStringLiteral("/home/ana/.cache/huggingface/hub")}));
    EXPECT_TRUE(ReclaimableCatalogue::placesMeasuredApart(items.at(16), items).isEmpty());
    EXPECT_TRUE(ReclaimableCatalogue::placesMeasuredApart(items.at(7), items).isEmpty());
}
