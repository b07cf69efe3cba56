#include "StandInBrew.h"

#include <QDir>
#include <QFile>

StandInBrew::StandInBrew()
{
    QDir(folder.path()).mkpath(QStringLiteral("bin"));
}

void StandInBrew::write(const QByteArray& body) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write("#!/bin/sh\necho \"$* | $PATH | ${HOMEBREW_NO_AUTO_UPDATE:-unset} | $HOMEBREW_NO_COLOR$HOMEBREW_NO_EMOJI\" >> '"
        + calls.toUtf8() + "'\n" + body);
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString StandInBrew::called() const
{
    QFile file(calls);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
