#include "UI/Kit/FileActions.h"

#include "Base/Text/PlatformWording.h"
#include "Platform/Backends.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Desktop/FileManager.h"
#include "UI/Overlays/HUD.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrl>

namespace UI {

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

std::optional<QString> FileActions::openRefusal(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        return std::nullopt;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(info);
    const bool executableFile = info.isFile() && info.isExecutable();
    if (!executableFile && !isRunnableType(type))
        return std::nullopt;
    // The wording is settled before the name goes in, so no name is reworded.
    return Base::PlatformWording::text(
               QStringLiteral("“%1” is a program or a script, so Tessary does not open it. Reveal it in Finder to see it."))
        .arg(info.fileName());
}

bool FileActions::open(const QString& path, HUD& hud)
{
    if (const auto refusal = openRefusal(path)) {
        hud.show(*refusal, QStringLiteral("exclamationmark.triangle"), HUD::errorTint);
        return false;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QIcon FileActions::icon(const QString& path)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    return QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName(), QIcon::fromTheme(QStringLiteral("text-x-generic"))));
}

void FileActions::reveal(const QString& path)
{
    Platform::Backends::current().desktop().fileManager().reveal(path);
}

} // namespace UI
