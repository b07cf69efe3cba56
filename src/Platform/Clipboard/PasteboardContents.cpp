#include "Platform/Clipboard/PasteboardContents.h"

namespace Platform {

std::optional<PasteboardContents> PasteboardContents::firstOf(const std::function<QList<QUrl>()>& urls,
                                                              const std::function<QByteArray(const QString& mimeType)>& data,
                                                              const std::function<std::optional<QString>()>& text)
{
    QStringList paths;
    for (const QUrl& url : urls()) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    if (!paths.isEmpty())
        return files(paths);

    for (const QString& mimeType : {QStringLiteral("image/png"), QStringLiteral("image/tiff")}) {
        QByteArray bytes = data(mimeType);
        if (!bytes.isEmpty())
            return image(std::move(bytes));
    }

    if (std::optional<QString> plain = text())
        return PasteboardContents::text(std::move(*plain));
    return std::nullopt;
}

} // namespace Platform
