#include "Features/Snippets/AlfredImportModel.h"

#include "Features/Snippets/AlfredCollection.h"
#include "Features/Snippets/AlfredImportError.h"
#include "Support/Eventually.h"

#include <gtest/gtest.h>

#include <QSemaphore>
#include <QSignalSpy>

using Features::Snippets::AlfredCollection;
using Features::Snippets::AlfredImportError;
using Features::Snippets::AlfredImportModel;
using Features::Snippets::AlfredSnippetEntry;
using Features::Snippets::Snippet;

namespace {

AlfredCollection alfredCollectionOf(const QString& keyword)
{
    AlfredCollection collection;
    collection.entries = {AlfredSnippetEntry{keyword, keyword, QStringLiteral("text"), true}};
    return collection;
}

} // namespace

TEST(AlfredImportModel, PublishesThePlanAgainstTheSnippetsOfThatMoment)
{
    AlfredImportModel model([](const QString& path, std::function<bool()>) -> Base::Result<AlfredCollection> {
        if (path == QLatin1String("broken"))
            return Base::failure(Features::Snippets::AlfredImportErrors::description(AlfredImportError::noSnippets));
        return alfredCollectionOf(QStringLiteral(";sig"));
    });
    QList<Snippet> existing;
    model.read(QStringLiteral("broken"), [&existing] { return existing; });
    EXPECT_TRUE(model.isReading());
    ASSERT_TRUE(eventually([&model] { return !model.isReading(); }));
    EXPECT_EQ(model.error(), QStringLiteral("There are no Alfred snippets in that file."));
    EXPECT_EQ(model.plan(), std::nullopt);

    model.read(QStringLiteral("collection"), [&existing] { return existing; });
    EXPECT_EQ(model.error(), std::nullopt);
    existing = {Snippet{QUuid::createUuid(), QStringLiteral(";sig"), QStringLiteral("text"), false}};
    ASSERT_TRUE(eventually([&model] { return !model.isReading(); }));
    ASSERT_TRUE(model.plan());
    EXPECT_TRUE(model.plan()->items.at(0).isDuplicate);

    QSignalSpy dismissed(&model, &AlfredImportModel::planChanged);
    model.dismissPlan();
    EXPECT_EQ(model.plan(), std::nullopt);
    EXPECT_EQ(dismissed.count(), 1);
}

TEST(AlfredImportModel, TakesOnlyTheNewestReadsResult)
{
    QSemaphore firstMayFinish;
    AlfredImportModel model([&firstMayFinish](const QString& path, std::function<bool()>) -> Base::Result<AlfredCollection> {
        if (path == QLatin1String("first")) {
            firstMayFinish.acquire();
            return Base::failure(QStringLiteral("the first read failed"));
        }
        return alfredCollectionOf(QStringLiteral(";second"));
    });
    QSignalSpy reading(&model, &AlfredImportModel::readingChanged);
    model.read(QStringLiteral("first"), {});
    model.read(QStringLiteral("second"), {});
    firstMayFinish.release();
    ASSERT_TRUE(eventually([&model] { return model.plan().has_value(); }));
    // Had the first result been taken, its failure would still be showing.
    EXPECT_EQ(model.error(), std::nullopt);
    EXPECT_EQ(model.plan()->items.at(0).snippet.trigger, QStringLiteral(";second"));
    EXPECT_FALSE(model.isReading());
    EXPECT_EQ(reading.count(), 2);
}

TEST(AlfredImportModel, AModelThatGoesStopsItsReadAndDropsTheResult)
{
    QSemaphore started;
    std::atomic<bool> sawStop = false;
    auto model = std::make_unique<AlfredImportModel>(
        [&started, &sawStop](const QString&, std::function<bool()> shouldStop) -> Base::Result<AlfredCollection> {
            started.release();
            while (!shouldStop())
                QThread::msleep(1);
            sawStop = true;
            return Base::failure(QStringLiteral("stopped"));
        });
    model->read(QStringLiteral("slow"), {});
    started.acquire();
    model.reset();
    EXPECT_TRUE(sawStop);
    QCoreApplication::processEvents();
}
