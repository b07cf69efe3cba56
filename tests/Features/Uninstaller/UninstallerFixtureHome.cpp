#include "UninstallerFixtureHome.h"


#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>

namespace {

const char* const flatpakEntries = "var/lib/flatpak/exports/share/applications";

} // namespace

UninstallerFixtureHome::UninstallerFixtureHome()
{
    if (!m_root.isValid())
        return;
    const QString system = path(QStringLiteral("usr/share/applications/editor.desktop"));
    m_made = write(QStringLiteral("home/.local/share/applications/org.example.Notes.desktop"),
                 "[Desktop Entry]\nType=Application\nName=Notes\nExec=notes %U\nStartupWMClass=NotesWin\n")
        && write(QStringLiteral("usr/share/applications/editor.desktop"),
            "[Desktop Entry]\nType=Application\nName=Editor\nExec=/usr/bin/editor\n")
        && write(QStringLiteral("usr/share/applications/core-tool.desktop"),
            "[Desktop Entry]\nType=Application\nName=Core Tool\nExec=core-tool\n")
        && write(QString::fromLatin1(flatpakEntries) + QStringLiteral("/org.example.Flat.desktop"),
            "[Desktop Entry]\nType=Application\nName=Flat\nExec=flatpak run org.example.Flat\n")
        && write(QStringLiteral("var/lib/flatpak/app/org.example.Flat/current/active/files/bin/flat"), QByteArray(5000, 'f'))
        && write(QStringLiteral("home/.local/share/org.example.Notes/notes.db"), QByteArray(3000, 'n'))
        && write(QStringLiteral("home/.cache/org.example.Notes/thumbs"), QByteArray(9000, 't'))
        && write(QStringLiteral("home/.config/NotesWin/settings.ini"), "[General]\n")
        && write(QStringLiteral("home/.config/autostart/org.example.Notes.desktop"), "[Desktop Entry]\n")
        && write(QStringLiteral("home/.config/autostart/org.example.Notes.helper.desktop"), "[Desktop Entry]\n")
        && write(QStringLiteral("home/.var/app/org.example.Flat/data/state"), "x")
        // dpkg-query: -S owns the editor's and core tool's entries; -W gives their fields.
        && writeScript(QStringLiteral("dpkg-query"),
            "if [ \"$1\" = -S ]; then\n"
            "  echo \"editor-pkg: " + system.toUtf8() + "\"\n"
            "  echo \"coreutils-x: " + path(QStringLiteral("usr/share/applications/core-tool.desktop")).toUtf8() + "\"\n"
            "  exit 0\nfi\n"
            "printf 'editor-pkg\\toptional\\t2048\\t3.1-2\\n'\n"
            "printf 'coreutils-x\\trequired\\t100\\t9.1\\n'\n")
        && writeScript(QStringLiteral("flatpak"), "printf 'org.example.Flat\\t1.2.3\\n'\n")
        && writeScript(QStringLiteral("snap"), "printf 'Name  Version  Rev  Tracking  Publisher  Notes\\n'\n");
}

QStringList UninstallerFixtureHome::entryFolders() const
{
    return {path(QStringLiteral("home/.local/share/applications")), path(QStringLiteral("usr/share/applications")),
        path(QString::fromLatin1(flatpakEntries))};
}

Features::Uninstaller::InstalledAppReader::Commands UninstallerFixtureHome::commands() const
{
    return {path(QStringLiteral("bin/dpkg-query")), path(QStringLiteral("bin/flatpak")), path(QStringLiteral("bin/snap"))};
}

bool UninstallerFixtureHome::write(const QString& relative, const QByteArray& bytes) const
{
    const QString file = path(relative);
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile out(file);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(bytes) == bytes.size();
}

bool UninstallerFixtureHome::writeScript(const QString& name, const QByteArray& body) const
{
    const QString relative = QStringLiteral("bin/") + name;
    return write(relative, "#!/bin/sh\n" + body)
        && QFile::setPermissions(path(relative), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

bool UninstallerFixtureHome::hasSquashfsTools()
{
    return !QStandardPaths::findExecutable(QStringLiteral("mksquashfs")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("unsquashfs")).isEmpty();
}

bool UninstallerFixtureHome::addAppImage(const QString& fileName, const QString& id, const QByteArray& entry)
{
    const QString tree = path(QStringLiteral("images/") + fileName);
    const QString entryPath = QStringLiteral("usr/share/applications/") + id + QStringLiteral(".desktop");
    if (!write(QStringLiteral("images/") + fileName + QLatin1Char('/') + entryPath, entry))
        return false;
    // The top-level entry is a link into the image, as AppImages ship it.
    return QFile::link(entryPath, tree + QLatin1Char('/') + id + QStringLiteral(".desktop")) && packAppImage(fileName);
}

bool UninstallerFixtureHome::packAppImage(const QString& fileName, const QByteArray& runtime)
{
    const QString tree = path(QStringLiteral("images/") + fileName);
    const QString image = tree + QStringLiteral(".sqfs");
    QProcess mksquashfs;
    mksquashfs.start(QStringLiteral("mksquashfs"),
        {tree, image, QStringLiteral("-quiet"), QStringLiteral("-noappend"), QStringLiteral("-all-root")});
    if (!mksquashfs.waitForFinished(30000) || mksquashfs.exitCode() != 0)
        return false;
    QFile squashfs(image);
    if (!squashfs.open(QIODevice::ReadOnly))
        return false;
    const bool written = write(QStringLiteral("home/Applications/") + fileName, runtime + squashfs.readAll());
    return written
        && QFile::setPermissions(appImageFolder() + QLatin1Char('/') + fileName,
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

Features::Uninstaller::InstalledApp UninstallerFixtureHome::appAt(const QString& id, const QString& name, const QString& path)
{
    Features::Uninstaller::InstalledApp app;
    app.desktopID = id;
    app.name = name;
    app.path = path;
    return app;
}
