#pragma once

#include "Features/Uninstaller/InstalledAppReader.h"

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
    bool packAppImage(const QString& fileName, const QByteArray& runtime = smallElf());
    bool write(const QString& relative, const QByteArray& bytes) const;

    // An app value with only what a view test needs.
    static Features::Uninstaller::InstalledApp appAt(const QString& id, const QString& name, const QString& path);
    // Whether mksquashfs and unsquashfs are here to build and read AppImages.
    static bool hasSquashfsTools();
    // A 64-byte ELF64 header whose section table ends at byte 128.
    static QByteArray smallElf();
    // An ELF whose ".upd_info" section holds `information` in 1024 bytes
    // (more when it is longer), with its names' table and section table.
    static QByteArray elfWithUpdateInformation(const QByteArray& information, bool is64 = true, bool bigEndian = false);
    // A little-endian ELF64 of the named sections, each its bytes padded with
    // NULs to `size`, then its names' table and section table; `offsets`
    // takes where each section's bytes start.
    struct ElfSection {
        QByteArray name;
        QByteArray bytes;
        qsizetype size = 0;
    };
    static QByteArray elfWithSections(const QList<ElfSection>& sections, QList<qsizetype>* offsets = nullptr,
                                      bool is64 = true, bool bigEndian = false);

private:
    bool writeScript(const QString& name, const QByteArray& body) const;

    QTemporaryDir m_root;
    bool m_made = false;
};
