#include "Shell/Files/FileOpenRule.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QStringList>

namespace Shell {

namespace {

// Types whose default handler runs them rather than showing them.
const QStringList& runnableMimeTypes()
{
    static const QStringList types{
        QStringLiteral("application/x-executable"),     QStringLiteral("application/x-pie-executable"),
        QStringLiteral("application/x-sharedlib"),      QStringLiteral("application/x-shellscript"),
        QStringLiteral("application/x-desktop"),        QStringLiteral("application/x-ms-dos-executable"),
        QStringLiteral("application/x-msdownload"),     QStringLiteral("application/x-java-archive"),
        QStringLiteral("application/vnd.appimage"),     QStringLiteral("application/x-iso9660-appimage"),
        QStringLiteral("application/x-perl"),           QStringLiteral("text/x-python"),
        QStringLiteral("text/x-python3"),               QStringLiteral("application/x-ruby"),
        QStringLiteral("application/x-csh"),            QStringLiteral("application/x-executable-script"),
    };
    return types;
}

bool isRunnableType(const QMimeType& type)
{
    for (const QString& runnable : runnableMimeTypes()) {
        if (type.inherits(runnable))
            return true;
    }
    return false;
}

} // namespace

std::optional<QString> FileOpenRule::refusal(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        return std::nullopt;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(info);
    const bool executableFile = info.isFile() && info.isExecutable();
    if (!executableFile && !isRunnableType(type))
        return std::nullopt;
    return QStringLiteral("“%1” is a program or a script, so Tessary does not open it. Reveal it in the file manager to "
                          "see it.")
        .arg(info.fileName());
}

} // namespace Shell
