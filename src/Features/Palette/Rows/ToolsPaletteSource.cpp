#include "Features/Palette/Rows/ToolsPaletteSource.h"

#include "Shell/Controls/Control.h"
#include "Shell/Palette/PaletteActionIDs.h"

namespace Features::Palette {

Shell::PaletteSource::Rows ToolsPaletteSource::rows(const Shell::PaletteOpening&)
{
    return rows(m_tools);
}

Shell::PaletteSource::Rows ToolsPaletteSource::rows(const Tools& tools)
{
    namespace IDs = Shell::PaletteActionIDs;
    const QString group = QStringLiteral("Tools");
    Rows rows;
    if (tools.openClipboard)
        rows.append(Shell::ActionFields{
            .id = QString::fromLatin1(IDs::clipboardOpen),
            .title = QStringLiteral("Open Clipboard History"),
            .symbol = QStringLiteral("doc.on.clipboard"),
            .group = group,
            .run = tools.openClipboard,
            .keywords = {QStringLiteral("paste"), QStringLiteral("copied"), QStringLiteral("pasteboard")},
            .needsFrontmostApp = true,
            .supersedes = {Shell::Control::paletteRowID(QStringLiteral("clipboard.history"))},
        });
    if (tools.pickColour)
        rows.append(Shell::ActionFields{
            .id = QStringLiteral("tools.pickColour"),
            .title = QStringLiteral("Pick a colour from the screen"),
            .symbol = QStringLiteral("eyedropper"),
            .group = group,
            .run = tools.pickColour,
            .keywords = {QStringLiteral("colour"), QStringLiteral("color"), QStringLiteral("color picker"),
                         QStringLiteral("hex"), QStringLiteral("rgb"), QStringLiteral("eyedropper")},
        });
    if (tools.copyScreenText)
        rows.append(Shell::ActionFields{
            .id = QStringLiteral("tools.screenText"),
            .title = QStringLiteral("Copy text from the screen"),
            .symbol = QStringLiteral("text.viewfinder"),
            .group = group,
            .run = tools.copyScreenText,
            .keywords = {QStringLiteral("ocr"), QStringLiteral("recognise"), QStringLiteral("read"),
                         QStringLiteral("capture"), QStringLiteral("screenshot")},
            .requirement = tools.screenTextRequirement ? tools.screenTextRequirement() : std::nullopt,
        });
    if (tools.showShelf)
        rows.append(Shell::ActionFields{
            .id = QString::fromLatin1(IDs::shelfOpen),
            .title = QStringLiteral("Show the Shelf"),
            .symbol = QStringLiteral("tray"),
            .group = group,
            .run = tools.showShelf,
            .keywords = {QStringLiteral("drag"), QStringLiteral("files"), QStringLiteral("park"), QStringLiteral("drop")},
            .supersedes = {Shell::Control::paletteRowID(QStringLiteral("shelf"))},
        });
    const Tools::Cleaning& cleaning = tools.keyboardCleaning;
    if (cleaning.toggle) {
        const bool active = cleaning.isActive && cleaning.isActive();
        rows.append(Shell::ActionFields{
            .id = QStringLiteral("keyboard.clean"),
            .title = active ? QStringLiteral("Unlock the keyboard") : QStringLiteral("Clean the keyboard"),
            .symbol = QStringLiteral("keyboard"),
            .group = group,
            // The toggle reads the state as it is when the row runs.
            .run = cleaning.toggle,
            .keywords = {QStringLiteral("wipe"), QStringLiteral("clean keyboard"), QStringLiteral("block keys"),
                         QStringLiteral("disable keyboard")},
            // Unlocking never needs the devices.
            .requirement = !active && cleaning.requirement ? cleaning.requirement() : std::nullopt,
            .supersedes = {Shell::Control::paletteRowID(QStringLiteral("keyboardCleaning"))},
        });
    }
    return rows;
}

} // namespace Features::Palette
