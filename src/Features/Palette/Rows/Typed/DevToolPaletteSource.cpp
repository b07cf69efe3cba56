#include "Features/Palette/Rows/Typed/DevToolPaletteSource.h"

#include "Features/Palette/Answers/DevTool.h"
#include "Features/Palette/Answers/GeneratorMakers.h"
#include "Features/Palette/Answers/RandomDraw.h"
#include "Features/Palette/Rows/Typed/DevToolRows.h"
#include "Shell/Palette/PaletteWeights.h"

namespace Features::Palette {

DevToolPaletteSource::DevToolPaletteSource(Collaborators collaborators) : m_collaborators(std::move(collaborators)) {}

std::optional<Shell::PaletteSource::Rows> DevToolPaletteSource::answer(const QString& query)
{
    const QTimeZone timeZone = m_collaborators.timeZone();
    const std::optional<DevTool> tool = DevTool::parse(query, timeZone);
    if (!tool)
        return std::nullopt;
    const RowClipboard& clipboard = m_collaborators.clipboard;
    Platform::RandomSource& random = m_collaborators.random;
    const DevToolRows::Context context{
        .now = m_collaborators.now(),
        .locale = m_collaborators.locale(),
        .timeZone = timeZone,
        .copiedText = [&clipboard] { return clipboard.text(); },
        .newUuid = [&random] {
            RandomDraw draw(random);
            return GeneratorMakers::uuid4(draw);
        },
        .copy = [clipboard](const QString& text) { clipboard.copy(text); },
    };
    return DevToolRows::rows(*tool, Shell::PaletteWeights::typedAnswer, context);
}

} // namespace Features::Palette
