#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A stand-in brew: a shell script the test writes, which records each call's
// arguments and environment before doing what the test asked.
struct StandInBrew {
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("bin/brew"));
    QString calls = folder.filePath(QStringLiteral("calls"));

    StandInBrew();
    void write(const QByteArray& body) const;
    QString called() const;
};
