#pragma once

#include "Features/Scripts/ScriptLibrary.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A private scripts folder whose scripts tests write and read back.
struct ScriptFolder {
    QTemporaryDir folder;

    ScriptFolder() { QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }

    static bool isDead(pid_t pid)
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return true;
        const QByteArray line = stat.readAll();
        return line.mid(line.lastIndexOf(')') + 2, 1) == "Z";
    }

    Features::Scripts::UserScript write(const QString& name, const QByteArray& text, bool executable = true)
    {
        const QString path = QDir(folder.path()).filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(text);
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | (executable ? QFile::ExeOwner : QFile::Permissions()));
        return Features::Scripts::ScriptLibrary::read(path);
    }
};
