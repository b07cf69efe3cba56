#include "Features/Palette/UI/AddWebSearchSheet.h"
#include "Features/Palette/UI/WebSearchSettingsSection.h"

#include "Core/Settings/Defaults.h"
#include "Features/Palette/PaletteSettings.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/ShownPicture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using Features::Palette::AddWebSearchSheet;
using Features::Palette::PaletteSettings;
using Features::Palette::WebSearchSettingsSection;

namespace {

class WebSearchSection : public ::testing::Test {
protected:
    QStringList pickerNames() const
    {
        QStringList names;
        for (int i = 0; i < section.picker()->count(); ++i)
            names.append(section.picker()->itemText(i));
        return names;
    }

    static void type(QLineEdit* field, const QString& text)
    {
        field->clear();
        QTest::keyClicks(field, text);
    }

    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    WebSearchSettingsSection section{defaults};
};

} // namespace

TEST_F(WebSearchSection, StartsWithTheBuiltInsAndGoogleChosen)
{
    EXPECT_EQ(pickerNames(), (QStringList{"Google", "DuckDuckGo", "Bing", "YouTube", "Wikipedia", "Apple Maps", "GitHub",
                                          "Stack Overflow", "npm", "MDN"}));
    EXPECT_EQ(section.picker()->currentText(), QStringLiteral("Google"));
    EXPECT_TRUE(section.removeButtons().isEmpty());
    for (const char* key : {"palette.defaultWebSearch", "palette.customWebSearches"})
        EXPECT_FALSE(store.object(QString::fromUtf8(key))) << "showing the section writes nothing: " << key;
}

TEST_F(WebSearchSection, TheSheetAddsOnlyACleanSearchAndARowRemovesIt)
{
    AddWebSearchSheet* sheet = section.openAddSheet();
    EXPECT_EQ(sheet->messageText(), QStringLiteral("{query} in the URL is replaced by the words typed after the keyword."));
    EXPECT_FALSE(sheet->addButton()->isEnabled());

    type(sheet->nameField(), QStringLiteral("   "));
    type(sheet->keywordField(), QStringLiteral("k"));
    EXPECT_EQ(sheet->messageText(), QStringLiteral("Give it a name."));
    type(sheet->nameField(), QStringLiteral("My Google"));
    type(sheet->keywordField(), QStringLiteral(" G "));
    EXPECT_EQ(sheet->messageText(), QStringLiteral("The URL needs {query} where the words go."));
    QTest::keyClick(sheet, Qt::Key_Return);
    EXPECT_TRUE(sheet->isVisible()) << "Return does nothing while Add is disabled";

    type(sheet->urlField(), QStringLiteral("https://search.example/?q={query}"));
    EXPECT_TRUE(sheet->addButton()->isEnabled());
    QTest::keyClick(sheet, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(section.addSheet() && section.addSheet()->isVisible());

    ASSERT_EQ(defaults.rules().read(PaletteSettings::customWebSearches).size(), 1);
    EXPECT_EQ(defaults.rules().read(PaletteSettings::customWebSearches).first().keyword, QStringLiteral("g"));
    EXPECT_EQ(pickerNames().first(), QStringLiteral("My Google"));
    EXPECT_FALSE(pickerNames().contains(QStringLiteral("Google")));
    EXPECT_EQ(section.picker()->currentIndex(), -1) << "the stored default, google, names no search now";

    const QList<QAbstractButton*> remove = section.removeButtons();
    ASSERT_EQ(remove.size(), 1);
    EXPECT_EQ(remove.first()->accessibleName(), QStringLiteral("Remove My Google"));
    EXPECT_EQ(remove.first()->toolTip(), QStringLiteral("Remove this search"));
    remove.first()->click();
    EXPECT_TRUE(defaults.rules().read(PaletteSettings::customWebSearches).isEmpty());
    EXPECT_TRUE(section.removeButtons().isEmpty());
    EXPECT_EQ(section.picker()->currentText(), QStringLiteral("Google"));
}

TEST_F(WebSearchSection, EscapeClosesTheSheetWithoutAdding)
{
    AddWebSearchSheet* sheet = section.openAddSheet();
    type(sheet->nameField(), QStringLiteral("Jira"));
    type(sheet->keywordField(), QStringLiteral("j"));
    type(sheet->urlField(), QStringLiteral("https://jira.example/?q={query}"));
    QTest::keyClick(sheet, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(store.object(QStringLiteral("palette.customWebSearches")));
    EXPECT_TRUE(section.openAddSheet()->draft().name.isEmpty()) << "a fresh draft each time";
}

TEST_F(WebSearchSection, ChoosingADefaultWritesItsID)
{
    section.picker()->setCurrentIndex(1);
    emit section.picker()->activated(1);
    EXPECT_EQ(store.string(QStringLiteral("palette.defaultWebSearch")), QStringLiteral("duckduckgo"));
}

// Offscreen picture of the section with the sheet showing a problem.
TEST_F(WebSearchSection, RendersOffscreenForScreenshots)
{
    const Core::WebSearch jira{QStringLiteral("A1"), QStringLiteral("Jira"), QStringLiteral("jira"),
                               QStringLiteral("https://jira.example/secure/QuickSearch.jspa?searchString={query}")};
    defaults.rules().write(PaletteSettings::customWebSearches, {jira});
    WebSearchSettingsSection shown(defaults);
    shown.resize(560, shown.sizeHint().height());
    shown.show();
    AddWebSearchSheet* sheet = shown.openAddSheet();
    type(sheet->nameField(), QStringLiteral("Kagi"));
    type(sheet->keywordField(), QStringLiteral("two words"));
    sheet->adjustSize();
    EXPECT_EQ(sheet->messageText(), QStringLiteral("The keyword is one word, such as \"jira\"."));

    const QImage section = shown.grab().toImage();
    const QImage dialog = sheet->grab().toImage();
    QImage picture(std::max(section.width(), dialog.width() + 40), section.height() + dialog.height() + 20,
                   QImage::Format_ARGB32);
    picture.fill(Qt::darkGray);
    QPainter painter(&picture);
    painter.drawImage(0, 0, section);
    painter.drawImage(20, section.height() + 10, dialog);
    painter.end();
    EXPECT_GT(section.height(), 150);
    keepPicture(picture, QStringLiteral("palette-web-searches.png"));
}
