#include "Features/Palette/Rows/Typed/DevToolPaletteSource.h"

#include "Features/Palette/Answers/DevTool.h"
#include "Features/Palette/Answers/GeneratorMakers.h"
#include "Features/Palette/Answers/RandomDraw.h"
#include "Features/Palette/Rows/Typed/DevToolRows.h"
#include "Shell/Palette/PaletteWeights.h"

namespace Features::Palette {

DevToolPaletteSource::DevToolPaletteSource(Collaborators collaborators)
    : m_collaborators(std::move(collaborators))
    , m_copied(m_collaborators.clipboard.pasteboard())
{
}

std::optional<DevTool> DevToolPaletteSource::digestOfCopiedText(const QString& query) const
{
    std::optional<DevTool> tool = DevTool::parse(query, m_collaborators.timeZone());
    if (!tool || !tool->as<DevTool::Digest>() || tool->as<DevTool::Digest>()->text)
        return std::nullopt;
    return tool;
}

std::optional<Shell::PaletteSource::Rows> DevToolPaletteSource::answer(const QString& query)
{
    const std::optional<DevTool> tool = DevTool::parse(query, m_collaborators.timeZone());
    if (!tool)
        return std::nullopt;
    std::optional<QString> copied;
    if (const DevTool::Digest* digest = tool->as<DevTool::Digest>(); digest && !digest->text) {
        const std::optional<std::optional<QString>> offered = m_copied.atOnce();
        if (!offered)
            return Rows{}; // the row comes live, once the text is read
        copied = *offered;
    }
    return toolRows(*tool, copied);
}

bool DevToolPaletteSource::blocksFallback(const QString& query) const
{
    return digestOfCopiedText(query) && !m_copied.atOnce();
}

void DevToolPaletteSource::live(const QString& query, Deliver deliver)
{
    const std::optional<DevTool> tool = digestOfCopiedText(query);
    m_copied.deliverLive(
        tool.has_value(), [this, tool](const std::optional<QString>& copied) { return toolRows(*tool, copied); },
        std::move(deliver));
}

void DevToolPaletteSource::cancelLive()
{
    m_copied.cancel();
}

Shell::PaletteSource::Rows DevToolPaletteSource::toolRows(const DevTool& tool, const std::optional<QString>& copied) const
{
    const RowClipboard& clipboard = m_collaborators.clipboard;
    Platform::RandomSource& random = m_collaborators.random;
    const DevToolRows::Context context{
        .now = m_collaborators.now(),
        .locale = m_collaborators.locale(),
        .timeZone = m_collaborators.timeZone(),
        .copiedText = [copied] { return copied; },
        .newUuid = [&random] {
            RandomDraw draw(random);
            return GeneratorMakers::uuid4(draw);
        },
        .copy = [clipboard](const QString& text) { clipboard.copy(text); },
    };
    return DevToolRows::rows(tool, Shell::PaletteWeights::typedAnswer, context);
}

} // namespace Features::Palette
