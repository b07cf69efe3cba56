#include "Support/BuildPaths.h"
#include "Support/ShownPicture.h"
#include "UI/Kit/PageCard.h"
#include "UI/Kit/PageEmptyState.h"
#include "UI/Kit/PageHeading.h"
#include "UI/Kit/SelectionChip.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

QWidget* captioned(const QString& caption, QWidget* part, int width, int height)
{
    auto* cell = new QWidget;
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(caption);
    label->setStyleSheet(QStringLiteral("color: #888; font-size: 10px"));
    column->addWidget(label);
    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFixedSize(width, height);
    auto* inside = new QVBoxLayout(frame);
    inside->setContentsMargins(8, 8, 8, 8);
    inside->addWidget(part, 1);
    inside->addStretch(1);
    column->addWidget(frame);
    return cell;
}

} // namespace

// Every page part in its states, side by side; the picture is the check that
// matters, the assertions only that each part drew.
TEST(PageParts, GalleryRendersOffscreenForScreenshots)
{
    QWidget gallery;
    gallery.setAutoFillBackground(true);
    auto* grid = new QGridLayout(&gallery);
    grid->setSpacing(16);

    grid->addWidget(captioned(QStringLiteral("PageCard, no badge"),
                              new UI::PageCard(QStringLiteral("Memory"), QStringLiteral("cpu"), std::nullopt, Qt::gray,
                                                new QLabel(QStringLiteral("7.9 GB of 16 GB used"))),
                              320, 120),
                    0, 0);
    grid->addWidget(captioned(QStringLiteral("PageCard, badge"),
                              new UI::PageCard(QStringLiteral("Caches"), QStringLiteral("folder"), QStringLiteral("2.4 GB"),
                                                QColor(0x2f, 0x7a, 0xe5),
                                                new QLabel(QStringLiteral("Browser and build caches"))),
                              320, 120),
                    0, 1);
    auto* headings = new QWidget;
    auto* headingStack = new QVBoxLayout(headings);
    headingStack->addWidget(new UI::PageHeading(QStringLiteral("Request Headers")));
    headingStack->addWidget(new UI::PageHeading(QStringLiteral("iCloud and SSH keys")));
    grid->addWidget(captioned(QStringLiteral("PageHeading"), headings, 320, 120), 0, 2);

    grid->addWidget(captioned(QStringLiteral("PageEmptyState, no action"),
                              new UI::PageEmptyState(QStringLiteral("magnifyingglass"), QStringLiteral("No duplicates"),
                                                      QStringLiteral("Pick a folder to look for files that are the same, "
                                                                     "byte for byte, and choose which copies to keep. "
                                                                     "Nothing is removed until you confirm it.")),
                              480, 260),
                    1, 0, 1, 2);
    grid->addWidget(captioned(QStringLiteral("PageEmptyState, action"),
                              new UI::PageEmptyState(QStringLiteral("folder"), QStringLiteral("No folder chosen"),
                                                      QStringLiteral("Choose a folder to see what fills it."),
                                                      UI::PageEmptyState::Action{QStringLiteral("Choose Folder…"), [] {}}),
                              320, 260),
                    1, 2);

    auto* chips = new QWidget;
    auto* chipStack = new QVBoxLayout(chips);
    chipStack->setContentsMargins(0, 0, 0, 0);
    chipStack->addWidget(new UI::SelectionChip({QStringLiteral("“Meeting at noon”"), QStringLiteral("Selected text"),
                                                QStringLiteral("text.cursor"), std::nullopt}),
                         0, Qt::AlignLeft);
    chipStack->addWidget(new UI::SelectionChip({QStringLiteral("CMakeLists.txt"), QStringLiteral("1 file in tessary"),
                                                QStringLiteral("doc.text"), sourceRoot() + QStringLiteral("/CMakeLists.txt")}),
                         0, Qt::AlignLeft);
    chipStack->addWidget(new UI::SelectionChip({QStringLiteral("Quarterly figures for the whole of the northern region.xlsx"),
                                                QStringLiteral("3 files in Documents/Reports/2026/Quarterly"),
                                                QStringLiteral("doc.text"), std::nullopt}),
                         0, Qt::AlignLeft);
    grid->addWidget(captioned(QStringLiteral("SelectionChip: text, file, long"), chips, 320, 140), 2, 0);

    const QImage image = shownPicture(gallery, gallery.sizeHint(), QStringLiteral("page-parts.png"));
    EXPECT_GT(image.width(), 900);
    EXPECT_GT(image.height(), 600);
}
