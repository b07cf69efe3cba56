#include "Core/Settings/Defaults.h"
#include "Features/Clipboard/ClipboardTransform.h"
#include "Features/Clipboard/LinkCleaner.h"
#include "Features/Palette/Engine/ActionHistoryStore.h"
#include "Features/Palette/Engine/CommandPaletteModel.h"
#include "UI/Kit/FileIconCache.h"
#include "Features/Palette/Rows/Files/FileVerbs.h"
#include "Features/Palette/Rows/Files/SelectionRows.h"
#include "Features/Palette/UI/CommandPaletteView.h"
#include "Platform/Clipboard/Fake/FakePasteboard.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/PaletteShot.h"
#include "UI/Kit/SelectionChip.h"
#include "Shell/Contributions.h"

#include <gtest/gtest.h>

using Shell::Action;

// A selected text, a selected tracked link and three selected files as the
// act-on-selection shortcut shows them: the chip, then the rows.
TEST(SelectionRowsScreenshots, TextLinkAndFileSelectionsRenderOffscreen)
{
    Platform::Fake::FakePasteboard pasteboard;
    const auto nothing = [](const QString&) {};
    const auto some = [](const QStringList&) {};
    Shell::Contributions contributions;
    Features::Palette::FileVerbs verbs({nothing, nothing, nothing, nothing},
                                       {.moveTo = some, .copyTo = some, .share = some, .compress = some, .getInfo = some},
                                       pasteboard, contributions);
    verbs.contribute(contributions);
    contributions.add(Shell::Contributions::FileVerbs{Shell::FileVerbSlot::shelf, [](const QStringList&) {
        return QList<Shell::ActionAlternate>{{QStringLiteral("Add to Shelf"), QStringLiteral("tray.and.arrow.down")}};
    }});
    contributions.add(Shell::Contributions::FileVerbs{Shell::FileVerbSlot::terminal, [](const QStringList&) {
        return QList<Shell::ActionAlternate>{{QStringLiteral("Open in Terminal"), QStringLiteral("terminal")}};
    }});
    QList<Features::Palette::SelectionRows::Transform> transforms;
    for (const Features::Clipboard::ClipboardTransform& transform : Features::Clipboard::ClipboardTransform::allCases())
        transforms.append({transform.rawValue(), transform.title(),
                           [transform](const QString& text) { return transform.apply(text); }});
    Features::Palette::SelectionRows selection({
        .fileVerbs = verbs,
        .clipboard = Features::Palette::RowClipboard(pasteboard),
        .webSearches = [] { return Core::WebSearch::builtIn(); },
        .defaultSearchID = [] { return QStringLiteral("google"); },
        .definition = [](const QString&) { return std::optional<QString>(); },
        .corrections = [](const QString&) { return std::optional<QStringList>(); },
        .openLink = [](const QUrl&) {},
        .openAddress = [](const QString&) { return false; },
        .largeType = nothing,
        .saveAsSnippet = nothing,
        .cleanLink = [](const QString& link) { return Features::Clipboard::LinkCleaner::clean(link); },
        .transforms = [transforms] { return transforms; },
        .offerAccessibility = [] {},
        .openPermissions = [] {},
    });

    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Features::Palette::ActionHistoryStore historyStore{defaults};
    Features::Palette::CommandPaletteModel model{historyStore};
    UI::FileIconCache icons;
    Features::Palette::CommandPaletteView view{model, nullptr, icons, [](const Action&) {}};
    const auto show = [&](const Shell::SelectionTarget& target, const char* name) {
        model.reload(selection.selectionRows(Shell::SelectionOutcome::found(target), QStringLiteral("Text Editor")));
        model.setSelectionTarget(target.chip(QStringLiteral("Text Editor")));
        EXPECT_FALSE(paletteShot(view, QStringLiteral("selection-") + QString::fromUtf8(name)).isNull());
        // The chip stands in the search bar for the selection.
        const UI::SelectionChip* chip = view.findChild<UI::SelectionChip*>();
        ASSERT_NE(chip, nullptr) << name;
        EXPECT_TRUE(chip->isVisibleTo(&view)) << name;
    };

    show(Shell::SelectionTarget::ofText(QStringLiteral("{\"quarter\": 3, \"due\": \"Friday\"}")), "text");
    ASSERT_FALSE(model.results().isEmpty());
    EXPECT_EQ(model.results().first().id(), QStringLiteral("selection.text.copy"));

    const QString tracked = QStringLiteral("https://example.com/report?utm_source=mail&id=7");
    show(Shell::SelectionTarget::ofLink(QUrl(tracked), tracked), "link");
    EXPECT_EQ(model.results().first().id(), QStringLiteral("selection.link.open"));

    show(Shell::SelectionTarget::ofFiles({QUrl::fromLocalFile(QStringLiteral("/home/sam/Quarterly report.pdf")),
                                          QUrl::fromLocalFile(QStringLiteral("/home/sam/Figures.ods")),
                                          QUrl::fromLocalFile(QStringLiteral("/home/sam/Notes.txt"))}),
         "files");
    EXPECT_EQ(model.results().size(), 13);
}
