#include "Core/Payload/PasteboardContents.h"

#include "Platform/Clipboard/Pasteboard.h"

namespace Core {

std::optional<PasteboardContents> PasteboardContents::read(const Platform::Pasteboard& pasteboard)
{
    QStringList paths;
    for (const QUrl& url : pasteboard.urls()) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    if (!paths.isEmpty())
        return files(paths);

    for (const QString& mimeType : {QStringLiteral("image/png"), QStringLiteral("image/tiff")}) {
        QByteArray bytes = pasteboard.data(mimeType);
        if (!bytes.isEmpty())
            return image(std::move(bytes));
    }

    if (std::optional<QString> plain = pasteboard.text())
        return text(std::move(*plain));
    return std::nullopt;
}

} // namespace Core
