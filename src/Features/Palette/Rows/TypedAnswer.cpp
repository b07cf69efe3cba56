#include "Features/Palette/Rows/TypedAnswer.h"

#include "Platform/Clipboard/Pasteboard.h"

namespace Features::Palette {

std::function<void()> TypedAnswer::copying(Platform::Pasteboard& pasteboard, const QString& text)
{
    return [&pasteboard, text] { pasteboard.writeText(text); };
}

} // namespace Features::Palette
