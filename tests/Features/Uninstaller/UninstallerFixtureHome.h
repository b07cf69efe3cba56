#pragma once

#include "Features/Uninstaller/InstalledAppReader.h"
#include "Support/ElfImages.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

// A home of apps for the uninstaller's tests: the person's own entries,
// AppImages built with mksquashfs onto a small ELF, a system entry a package
// owns, a Flatpak tree, and leftovers in the XDG folders. The package
// managers are scripts that print recorded answers.
class UninstallerFixtureHome {
public:
    UninstallerFixtureHome();

    bool isValid() const { return m_root.isValid() && m_made; }
    QString path(const QString& relative) const { return m_root.filePath(relative); }
    QString home() const { return path(QStringLiteral("home")); }
    QString appImageFolder() const { return path(QStringLiteral("home/Applications")); }
    QStringList entryFolders() const;
    Features::Uninstaller::InstalledAppReader::Commands commands() const;

    // An AppImage whose image holds one top-level entry under `id`.
    bool addAppImage(const QString& fileName, const QString& id, const QByteArray& entry);
    // The AppImage of the tree laid out under images/<fileName>, behind `runtime`.
    bool packAppImage(const QString& fileName, const QByteArray& runtime = ElfImages::smallElf());
    bool write(const QString& relative, const QByteArray& bytes) const;

    // An app value with only what a view test needs.
    static Features::Uninstaller::InstalledApp appAt(const QString& id, const QString& name, const QString& path);
    // Whether mksquashfs and unsquashfs are here to build and read AppImages.
    static bool hasSquashfsTools();

private:
    bool writeScript(const QString& name, const QByteArray& body) const;

    QTemporaryDir m_root;
    bool m_made = false;
};
