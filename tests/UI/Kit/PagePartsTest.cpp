#include "UI/Kit/DiskBadge.h"
#include "UI/Kit/PageCard.h"
#include "UI/Kit/PageEmptyState.h"
#include "UI/Kit/PageHeading.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

TEST(PageCard, PushesItsBadgeToTheRightEndOfTheHeader)
{
    UI::PageCard plain(QStringLiteral("Memory"), QStringLiteral("cpu"), std::nullopt, Qt::red, new QLabel("body"));
    plain.resize(400, 120);
    plain.show();
    EXPECT_EQ(plain.badge(), nullptr);
    EXPECT_EQ(plain.header()->layout()->count(), 3); // symbol, title, spacer

    UI::PageCard badged(QStringLiteral("Caches"), QStringLiteral("folder"), QStringLiteral("2.4 GB"), Qt::blue,
                         new QLabel("body"));
    badged.resize(400, 120);
    badged.show();
    QCoreApplication::processEvents();
    ASSERT_NE(badged.badge(), nullptr);
    EXPECT_EQ(badged.badge()->text(), QStringLiteral("2.4 GB"));
    EXPECT_EQ(badged.badge()->tint(), QColor(Qt::blue));
    EXPECT_EQ(badged.badge()->geometry().right(), badged.header()->width() - 1);
    EXPECT_EQ(badged.header()->geometry().left(), 14);
    EXPECT_EQ(badged.content()->geometry().top(), badged.header()->geometry().bottom() + 1 + 10);
}

TEST(PageEmptyState, HasAButtonOnlyWithAnActionAndKeepsItsMessageNarrowAndCentred)
{
    const QString message = QStringLiteral(
        "Pick a folder to look for files that are the same, byte for byte, and choose which copies to keep. "
        "Nothing is removed until you confirm it.");
    UI::PageEmptyState bare(QStringLiteral("magnifyingglass"), QStringLiteral("No duplicates"), message);
    bare.resize(480, 200);
    bare.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(bare.button(), nullptr);
    EXPECT_TRUE(bare.findChildren<QPushButton*>().isEmpty());

    QLabel* messageLabel = nullptr;
    for (QLabel* label : bare.findChildren<QLabel*>()) {
        if (label->text() == message)
            messageLabel = label;
    }
    ASSERT_NE(messageLabel, nullptr);
    EXPECT_LE(messageLabel->width(), UI::PageEmptyState::messageWidth);
    EXPECT_GT(messageLabel->heightForWidth(messageLabel->width()), 2 * messageLabel->fontMetrics().height()); // wrapped
    EXPECT_GE(messageLabel->height(), messageLabel->heightForWidth(messageLabel->width()));
    EXPECT_NEAR(messageLabel->geometry().center().x(), bare.rect().center().x(), 1);

    int runs = 0;
    UI::PageEmptyState withAction(QStringLiteral("folder"), QStringLiteral("No folder"), QStringLiteral("Choose one."),
                                   UI::PageEmptyState::Action{QStringLiteral("Choose Folder…"), [&] { ++runs; }});
    withAction.resize(700, 500);
    withAction.show();
    ASSERT_NE(withAction.button(), nullptr);
    EXPECT_EQ(withAction.button()->text(), QStringLiteral("Choose Folder…"));
    QTest::mouseClick(withAction.button(), Qt::LeftButton);
    EXPECT_EQ(runs, 1);
}

TEST(PageHeading, ShowsItsTitleAsGiven)
{
    UI::PageHeading heading(QStringLiteral("iCloud <b>Drive</b> and SSH"));
    EXPECT_EQ(heading.text(), QStringLiteral("iCloud <b>Drive</b> and SSH"));
    EXPECT_EQ(heading.textFormat(), Qt::PlainText);
    EXPECT_EQ(heading.font().pixelSize(), 12);
    EXPECT_EQ(heading.margin(), 0);
}
