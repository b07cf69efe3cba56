#include "Core/Settings/Defaults.h"
#include "Features/Palette/PaletteSettings.h"
#include "Features/Palette/Sources/BookmarkIndex.h"
#include "Features/Palette/Sources/BookmarkSettingsModel.h"
#include "Features/Palette/Sources/ContactDirectory.h"
#include "Features/Palette/Sources/ContactsSettingsModel.h"
#include "Features/Palette/UI/BookmarkSettingsSection.h"
#include "Features/Palette/UI/ContactsSettingsSection.h"
#include "Platform/Contacts/Fake/FakeAddressBook.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/Eventually.h"
#include "Support/FileTree.h"
#include "Support/ShownPicture.h"

#include "Platform/Permissions/Fake/FakePermissionProbe.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using Core::BookmarkBrowser;
using Features::Palette::BookmarkIndex;
using Features::Palette::BookmarkSettingsModel;
using Features::Palette::BookmarkSettingsSection;
using Features::Palette::ContactsSettingsSection;

namespace {

class PaletteSettingsSectionsTest : public testing::Test {
protected:
    PaletteSettingsSectionsTest()
    {
        home.write(QStringLiteral(".config/google-chrome/Default/Bookmarks"),
                   R"({"roots":{"bookmark_bar":{"children":[{"type":"url","name":"A","url":"https://a.example/"}]}}})");
        home.write(QStringLiteral(".config/BraveSoftware/Brave-Browser/Default/Bookmarks"), "[]");
        store.setObject(QStringLiteral("palette.disabledBookmarkBrowsers"), QStringList{QStringLiteral("edge")});
    }

    BookmarkSettingsSection* bookmarkSection(QWidget* parent)
    {
        const QStringList installed{QStringLiteral("firefox"), QStringLiteral("microsoft-edge")};
        auto* model = new BookmarkSettingsModel(index, defaults, [installed](const QString& id) { return installed.contains(id); });
        return new BookmarkSettingsSection(model, parent);
    }

    static QString statusOf(const QWidget& section, BookmarkBrowser browser)
    {
        const auto* row = section.findChild<QWidget*>(QStringLiteral("row.") + Core::nameOf(browser));
        return row ? row->findChild<QLabel*>(QStringLiteral("status"))->text() : QString();
    }

    FileTree home;
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    BookmarkIndex index{home.path(), home.path()};
    Platform::Fake::FakeAddressBook addressBook;
    Features::Palette::ContactDirectory directory{addressBook};
};

} // namespace

TEST_F(PaletteSettingsSectionsTest, ShowingTheBookmarksReadsThemAndASwitchStopsOne)
{
    QWidget window;
    BookmarkSettingsSection* section = bookmarkSection(&window);
    new QVBoxLayout(&window);
    window.layout()->addWidget(section);
    window.show();
    ASSERT_TRUE(eventually([&] { return statusOf(*section, BookmarkBrowser::chrome) == QLatin1String("1 bookmark"); }));
    EXPECT_EQ(statusOf(*section, BookmarkBrowser::edge), QStringLiteral("Not searched"));
    EXPECT_EQ(statusOf(*section, BookmarkBrowser::brave), QStringLiteral("Could not be read: Not a Chromium bookmarks file"));
    EXPECT_EQ(statusOf(*section, BookmarkBrowser::safari), QString()) << "Safari keeps nothing on Linux";

    auto* chrome = section->findChild<QWidget*>(QStringLiteral("row.chrome"))->findChild<QCheckBox*>(QStringLiteral("switch"));
    chrome->click();
    ASSERT_TRUE(eventually([&] { return statusOf(*section, BookmarkBrowser::chrome) == QLatin1String("Not searched"); }));
    EXPECT_EQ(defaults.rules().read(Features::Palette::PaletteSettings::disabledBookmarkBrowsers),
              (QSet<BookmarkBrowser>{BookmarkBrowser::chrome, BookmarkBrowser::edge}));
}

TEST_F(PaletteSettingsSectionsTest, WithoutAnAddressBookTheContactsSwitchGoesBackOffWithoutAButton)
{
    addressBook.currentAccess = Platform::AddressBook::Access::unavailable;
    Platform::Fake::FakePermissionProbe permissions;
    ContactsSettingsSection section(directory, defaults.rules(), permissions);
    section.show();
    auto* toggle = section.findChild<QCheckBox*>(QStringLiteral("switch"));
    EXPECT_FALSE(toggle->isChecked());
    toggle->click();
    EXPECT_TRUE(eventually([&] { return !toggle->isChecked(); }));
    EXPECT_EQ(section.findChild<QLabel*>(QStringLiteral("problem"))->text(),
              Features::Palette::ContactsSettingsModel::noAddressBookSentence());
    EXPECT_TRUE(section.findChild<QLabel*>(QStringLiteral("problem"))->isVisible());
    EXPECT_FALSE(section.findChild<QPushButton*>(QStringLiteral("openSettings"))->isVisible());

    addressBook.currentAccess = Platform::AddressBook::Access::denied;
    toggle->click();
    EXPECT_TRUE(eventually([&] { return section.findChild<QPushButton*>(QStringLiteral("openSettings"))->isVisible(); }));
    EXPECT_FALSE(toggle->isChecked());
}

TEST_F(PaletteSettingsSectionsTest, RendersOffscreenForScreenshots)
{
    addressBook.currentAccess = Platform::AddressBook::Access::unavailable;
    QWidget window;
    window.setFixedWidth(520);
    auto* layout = new QVBoxLayout(&window);
    BookmarkSettingsSection* bookmarks = bookmarkSection(&window);
    layout->addWidget(bookmarks);
    Platform::Fake::FakePermissionProbe permissions;
    auto* contacts = new ContactsSettingsSection(directory, defaults.rules(), permissions, &window);
    layout->addWidget(contacts);
    window.show();
    ASSERT_TRUE(eventually([&] { return statusOf(*bookmarks, BookmarkBrowser::chrome) == QLatin1String("1 bookmark"); }));
    contacts->findChild<QCheckBox*>(QStringLiteral("switch"))->click();
    ASSERT_TRUE(eventually([&] { return contacts->findChild<QLabel*>(QStringLiteral("problem"))->isVisible(); }));
    const QImage image = shownPicture(window, window.sizeHint(), QStringLiteral("palette-bookmark-and-contacts-settings.png"));
    EXPECT_GT(image.height(), 200);
}
