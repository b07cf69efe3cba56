#include "Features/Scripts/ScriptLibrary.h"

#include "Base/Files/FileDescriptor.h"
#include "Features/Scripts/ScriptHeader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Features::Scripts {

namespace {

bool isPrivateStat(const struct stat& status)
{
    return status.st_uid == ::geteuid() && (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

const char* const exampleScriptText = R"(#!/bin/sh
# @title New command
# @description What this does, shown under the title in the palette
# @keywords example
# @argument [name] Who to say hello to

# Runs with your login shell's PATH, in your home directory.
# Whatever it prints appears in the palette. Press Tab on it in the
# palette to type arguments; they arrive as $1, $2 and so on.
echo "Hello, ${1:-world}"
)";

const char* const exampleFilterText = R"(#!/usr/bin/env python3
# @title Folders in my home
# @description Type dirs and a space, then part of a folder's name
# @filter
# @keyword dirs
# @action open

# Runs on every pause in typing, with what follows the keyword as its
# only argument. Print the list JSON: a list of items, each with a
# title, and an arg that Return hands to the @action (open, copy, paste,
# or run another-script.sh). Optional: subtitle, autocomplete (Tab fills
# it in), valid, icon, quicklookurl, text.
import json
import os
import sys

query = sys.argv[1].lower() if len(sys.argv) > 1 else ""
home = os.path.expanduser("~")
items = []
for name in sorted(os.listdir(home)):
    path = os.path.join(home, name)
    if name.startswith(".") or query not in name.lower() or not os.path.isdir(path):
        continue
    items.append({
        "uid": name,
        "title": name,
        "subtitle": "~/" + name,
        "arg": path,
        "autocomplete": name,
        "icon": {"type": "fileicon", "path": path},
    })
if not items:
    items.append({"title": "No folder matches", "subtitle": query, "valid": False})
print(json.dumps({"items": items}))
)";

// Creates the file, never replacing one, owner-only and executable.
std::optional<QString> writeExample(const QString& folder, const QString& baseName, const char* text)
{
    const QString path = QDir(folder).filePath(ScriptLibrary::freeName(folder, baseName));
    const Base::FileDescriptor file(
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0700));
    if (!file.isValid())
        return std::nullopt;
    const size_t length = ::strlen(text);
    if (::write(file.get(), text, length) != ssize_t(length) || ::fchmod(file.get(), 0700) != 0)
        return std::nullopt;
    return path;
}

} // namespace

bool ScriptLibrary::isOwnedPrivately(const QString& path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && isPrivateStat(status);
}

QList<UserScript> ScriptLibrary::scripts(const QString& folder)
{
    if (!isOwnedPrivately(folder))
        return {};
    QList<UserScript> result;
    const QDir directory(folder);
    for (const QString& name : directory.entryList(QDir::Files | QDir::System, QDir::Name)) {
        struct stat status {};
        const QString path = directory.filePath(name);
        if (::lstat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
            continue;
        result.append(read(path));
    }
    std::stable_sort(result.begin(), result.end(), [](const UserScript& a, const UserScript& b) {
        return QString::compare(a.title, b.title, Qt::CaseInsensitive) < 0;
    });
    return result;
}

UserScript ScriptLibrary::read(const QString& path)
{
    const QByteArray encoded = QFile::encodeName(path);
    QByteArray head;
    bool isPrivate = false;
    // No link is followed and nothing but a regular file is read.
    const Base::FileDescriptor file(::open(encoded.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    struct stat status {};
    if (file.isValid() && ::fstat(file.get(), &status) == 0 && S_ISREG(status.st_mode)) {
        isPrivate = isPrivateStat(status);
        head.resize(ScriptHeader::bytesRead);
        qsizetype filled = 0;
        while (filled < head.size()) {
            const ssize_t count = ::read(file.get(), head.data() + filled, size_t(head.size() - filled));
            if (count <= 0)
                break;
            filled += count;
        }
        head.truncate(filled);
    }
    UserScript script = ScriptHeader::script(path, head);
    script.isExecutable = ::access(encoded.constData(), X_OK) == 0;
    script.isWritableByOthers = !isPrivate || !isOwnedPrivately(QFileInfo(path).absolutePath());
    return script;
}

QString ScriptLibrary::freeName(const QString& folder, const QString& baseName)
{
    const QDir directory(folder);
    const QFileInfo base(baseName);
    QString name = baseName;
    for (int number = 2; QFileInfo::exists(directory.filePath(name)); ++number)
        name = base.completeBaseName() + u'-' + QString::number(number) + u'.' + base.suffix();
    return name;
}

std::optional<QString> ScriptLibrary::createExample(const QString& folder)
{
    return writeExample(folder, QStringLiteral("new-command.sh"), exampleScriptText);
}

std::optional<QString> ScriptLibrary::createFilterExample(const QString& folder)
{
    return writeExample(folder, QStringLiteral("new-list-filter.py"), exampleFilterText);
}

} // namespace Features::Scripts
