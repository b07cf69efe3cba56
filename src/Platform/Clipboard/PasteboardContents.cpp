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
    const auto imageBytes = [&data]() -> QByteArray {
        for (const QString& mimeType : {QStringLiteral("image/png"), QStringLiteral("image/tiff")}) {
            QByteArray bytes = data(mimeType);
            if (!bytes.isEmpty())
                return bytes;
        }
        return {};
    };
    // One file handed over with its picture (a capture copied, with the
    // temporary file it was saved to) is that picture: kept as the file, it
    // would be listed by a temporary name and lost once the file is swept.
    if (paths.size() == 1) {
        if (QByteArray bytes = imageBytes(); !bytes.isEmpty())
            return image(std::move(bytes));
    }
    if (!paths.isEmpty())
        return files(paths);

    if (QByteArray bytes = imageBytes(); !bytes.isEmpty())
        return image(std::move(bytes));

    if (std::optional<QString> plain = text())
        return PasteboardContents::text(std::move(*plain));
    return std::nullopt;
}

} // namespace Platform
