#include "Features/Palette/Engine/SelectionReader.h"

#include "Platform/Clipboard/Fake/FakePasteboard.h"
#include "Platform/Desktop/Fake/FakeAccessibleSelection.h"
#include "Platform/Desktop/Fake/FakeFileManager.h"
#include "Platform/Input/Fake/FakeSecureInput.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using Features::Palette::SelectionReader;
using Shell::SelectionOutcome;
using Shell::SelectionTarget;
using OutcomeKind = Shell::SelectionOutcome::Kind;

TEST(SelectionReader, ClassifiesTextAndLinks)
{
    EXPECT_FALSE(SelectionReader::target(" \n\t "));
    EXPECT_EQ(SelectionReader::target(" Hello\n"), SelectionTarget::ofText(" Hello\n"));
    const auto link = SelectionReader::target("  docs.example.org/guide\n");
    ASSERT_TRUE(link);
    EXPECT_EQ(*link, SelectionTarget::ofLink(QUrl("https://docs.example.org/guide"), "docs.example.org/guide"));
    const Shell::PaletteTarget chip = link->chip(std::nullopt);
    EXPECT_EQ(chip, (Shell::PaletteTarget{"docs.example.org", "Selected", "link", std::nullopt}));

    const QString longText(250000, QLatin1Char('a'));
    const auto cut = SelectionReader::target(longText);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->text.size(), 200000);
    EXPECT_EQ(cut->chip("Notes").detail, "Selected in Notes, 200000 characters");
}

TEST(SelectionReader, AsksTheFocusedElementFirstAndThePrimarySelectionOnlyForAppsNotExposed)
{
    using Reading = Platform::AccessibleSelectionReading;
    Platform::Fake::FakeAccessibleSelection accessible;
    Platform::Fake::FakePasteboard primary;
    Platform::Fake::FakeSecureInput secureInput;
    Platform::Fake::FakeFileManager fileManager;
    SelectionReader reader(accessible, primary, secureInput, fileManager);
    primary.setText("left in PRIMARY");

    accessible.reading = {Reading::Kind::text, "chosen words"};
    EXPECT_EQ(reader.read(31, false), SelectionOutcome::found(SelectionTarget::ofText("chosen words")));
    EXPECT_EQ(accessible.askedProcess, 31);

    const struct {
        Reading::Kind kind;
        bool secure;
        SelectionOutcome outcome;
    } cases[] = {
        {Reading::Kind::passwordField, false, SelectionOutcome::of(OutcomeKind::nothingSelected)},
        {Reading::Kind::nothingSelected, false, SelectionOutcome::of(OutcomeKind::nothingSelected)},
        {Reading::Kind::notExposed, false, SelectionOutcome::found(SelectionTarget::ofText("left in PRIMARY"))},
        {Reading::Kind::notExposed, true, SelectionOutcome::of(OutcomeKind::nothingSelected)},
    };
    for (const auto& c : cases) {
        accessible.reading = {c.kind, {}};
        secureInput.setEnabled(c.secure);
        EXPECT_EQ(reader.read(31, false), c.outcome) << int(c.kind) << " secure " << c.secure;
    }
    secureInput.setEnabled(false);
    EXPECT_EQ(reader.read(std::nullopt, false), SelectionOutcome::found(SelectionTarget::ofText("left in PRIMARY")))
        << "no app known: only PRIMARY can say";
}

TEST(SelectionReader, ReadsThePrimarySelectionThenTheFileManager)
{
    Platform::Fake::FakeAccessibleSelection notExposed;
    Platform::Fake::FakePasteboard primary;
    Platform::Fake::FakeSecureInput secureInput;
    Platform::Fake::FakeFileManager fileManager;
    bool trusted = true;
    SelectionReader reader(notExposed, primary, secureInput, fileManager, [&trusted] { return trusted; });

    primary.setText("selected words");
    EXPECT_EQ(reader.read(9, false), SelectionOutcome::found(SelectionTarget::ofText("selected words")));

    // White space alone: the file manager is asked when it is in front.
    primary.setText("  \n");
    fileManager.unavailable = QStringLiteral("This desktop's file manager does not tell.");
    EXPECT_EQ(reader.read(9, false), SelectionOutcome::of(OutcomeKind::nothingSelected));
    EXPECT_EQ(reader.read(9, true), SelectionOutcome::failed("This desktop's file manager does not tell."));

    primary.setText(std::nullopt);
    trusted = false;
    EXPECT_EQ(reader.read(9, false), SelectionOutcome::of(OutcomeKind::needsAccessibility));

    QTemporaryDir folder;
    const QString kept = folder.filePath("kept");
    ASSERT_TRUE(QDir().mkpath(kept));
    fileManager.setSelections({{Platform::FileManagerSelection::Kind::files, {kept, folder.filePath("gone"), " /x"}}});
    EXPECT_EQ(reader.read(9, true), SelectionOutcome::found(SelectionTarget::ofFiles({QUrl::fromLocalFile(kept)})));
    fileManager.setSelections({{Platform::FileManagerSelection::Kind::files, {folder.filePath("gone")}}});
    EXPECT_EQ(reader.read(9, true), SelectionOutcome::of(OutcomeKind::nothingSelected));
    fileManager.setSelections({{Platform::FileManagerSelection::Kind::needsPermission, {}}});
    EXPECT_EQ(reader.read(9, true), SelectionOutcome::of(OutcomeKind::needsFileManagerPermission));
    fileManager.unavailable.reset();
    fileManager.setSelections({{Platform::FileManagerSelection::Kind::failed, {}}});
    EXPECT_EQ(reader.read(9, true), SelectionOutcome::failed("Could not ask the file manager"));
}
