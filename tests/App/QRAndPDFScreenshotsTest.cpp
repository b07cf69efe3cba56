#include "Core/Settings/Defaults.h"
#include "Features/PDF/PDFVerbs.h"
#include "Features/Palette/Engine/ActionHistoryStore.h"
#include "Features/Palette/Engine/CommandPaletteModel.h"
#include "Support/PaletteShot.h"
#include "UI/Kit/FileIconCache.h"
#include "Features/Palette/Rows/Files/FileVerbs.h"
#include "Features/Palette/Rows/Files/SelectionRows.h"
#include "Features/Palette/UI/CommandPaletteView.h"
#include "Features/QRCode/QRCodePaletteSource.h"
#include "Platform/Clipboard/Fake/FakePasteboard.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Shell/Contributions.h"

#include <gtest/gtest.h>

using Shell::Action;

// A Wi-Fi code's row, the row of a text too long for a code, and the verbs
// of three selected PDFs, as the palette shows them.
TEST(QRAndPDFScreenshots, CodeRowsAndPDFVerbsRenderOffscreen)
{
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Features::Palette::ActionHistoryStore historyStore{defaults};
    Features::Palette::CommandPaletteModel model{historyStore};
    UI::FileIconCache icons;
    Features::Palette::CommandPaletteView view{model, nullptr, icons, [](const Action&) {}};

    const Features::QRCode::QRCodePaletteSource::Hooks hooks{
        .saveFolder = [] { return QStringLiteral("/home/sam/Downloads"); },
        .copyImage = [](const Features::QRCode::QRMatrix&) {},
        .copySVG = [](const QString&) {},
        .save = [](const Features::QRCode::QRMatrix&, const Features::QRCode::QRContent&, const QString&) {},
        .largeType = [](const QString&) {},
    };
    model.reload(*Features::QRCode::QRCodePaletteSource::rows(QStringLiteral("qr wifi:Home Net:correct horse"), 100000, hooks));
    ASSERT_EQ(model.results().size(), 1);
    EXPECT_EQ(model.results().first().title(), QStringLiteral("QR code to join Home Net"));
    EXPECT_FALSE(model.results().first().thumbnail().isNull());
    const QImage code = paletteShot(view, QStringLiteral("qr-wifi"));

    model.reload(*Features::QRCode::QRCodePaletteSource::rows(QStringLiteral("qr ") + QString(2400, u'w'), 100000, hooks));
    ASSERT_EQ(model.results().size(), 1);
    EXPECT_EQ(model.results().first().requirement(), QStringLiteral("Too long"));
    const QImage tooLong = paletteShot(view, QStringLiteral("qr-too-long"));
    EXPECT_NE(code, tooLong);

    Platform::Fake::FakePasteboard pasteboard;
    const auto nothing = [](const QString&) {};
    Shell::Contributions contributions;
    Features::Palette::FileVerbs verbs({nothing, nothing, nothing, nothing}, {}, pasteboard, contributions);
    verbs.contribute(contributions);
    contributions.add(Shell::Contributions::FileVerbs{Shell::FileVerbSlot::pdf, [](const QStringList& paths) {
        return Features::PDF::PDFVerbs::verbs(paths, [](const Features::PDF::PDFVerbs::Request&) {});
    }});
    Features::Palette::SelectionRows selection({
        .fileVerbs = verbs,
        .clipboard = Features::Palette::RowClipboard(pasteboard),
        .webSearches = [] { return QList<Core::WebSearch>(); },
        .defaultSearchID = [] { return QString(); },
        .definition = [](const QString&) { return std::optional<QString>(); },
        .corrections = [](const QString&) { return std::optional<QStringList>(); },
        .openLink = [](const QUrl&) {},
        .openAddress = [](const QString&) { return false; },
        .largeType = nothing,
        .saveAsSnippet = nothing,
        .cleanLink = [](const QString& link) { return link; },
        .transforms = [] { return QList<Features::Palette::SelectionRows::Transform>(); },
        .offerAccessibility = [] {},
        .openPermissions = [] {},
    });
    const Shell::SelectionTarget pdfs = Shell::SelectionTarget::ofFiles(
        {QUrl::fromLocalFile(QStringLiteral("/home/sam/Report.pdf")), QUrl::fromLocalFile(QStringLiteral("/home/sam/Figures.pdf")),
         QUrl::fromLocalFile(QStringLiteral("/home/sam/Minutes.pdf"))});
    model.reload(selection.selectionRows(Shell::SelectionOutcome::found(pdfs), QStringLiteral("Files")));
    model.setSelectionTarget(pdfs.chip(QStringLiteral("Files")));
    QStringList titles;
    for (const Action& row : model.results())
        titles.append(row.title());
    for (const char* verb : {"Merge into One PDF", "Split into Pages", "Make Smaller", "Export Pages as Images",
                             "Export Pages as JPEG"})
        EXPECT_TRUE(titles.contains(QString::fromUtf8(verb))) << verb;
    // The verbs are found by their own words too.
    for (const Action& row : model.results()) {
        if (row.title() == QStringLiteral("Merge into One PDF")) {
            EXPECT_TRUE(row.keywords().contains(QStringLiteral("combine")));
        }
    }
    EXPECT_FALSE(paletteShot(view, QStringLiteral("pdf-verbs")).isNull());
    // Typing "pdf" keeps the five verbs alone.
    model.setQuery(QStringLiteral("pdf"));
    EXPECT_EQ(model.results().size(), 5);
    EXPECT_FALSE(paletteShot(view, QStringLiteral("pdf-verbs-typed")).isNull());
}
