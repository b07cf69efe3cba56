#pragma once

#include "Features/Docker/DockerClient.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

// A stand-in docker client that records its arguments and answers by its
// first one; `cases` are the branches of a shell `case "$1" in`.
struct StubDocker {
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("docker"));
    QString calls = folder.filePath(QStringLiteral("calls"));

    void write(const QByteArray& cases) const
    {
        QFile file(path + QStringLiteral(".new"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\necho \"$*\" >> '" + calls.toUtf8() + "'\ncase \"$1\" in\n" + cases + "\nesac\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Swapped in whole, so a run under way never reads half a script.
        QFile::remove(path);
        ASSERT_TRUE(QFile::rename(file.fileName(), path));
    }
    QString called() const
    {
        QFile file(calls);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    Features::Docker::DockerClient client() const
    {
        return Features::Docker::DockerClient({folder.filePath(QStringLiteral("absent/docker")), path});
    }
};
