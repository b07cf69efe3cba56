#include "StandInBrew.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <gtest/gtest.h>

StandInBrew::StandInBrew()
{
    QDir(folder.path()).mkpath(QStringLiteral("bin"));
}

void StandInBrew::write(const QByteArray& body) const
{
    // A new file put in place of the old: the old one cannot be written while
    // a run of it is being started (ETXTBSY), and a run going on keeps it.
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly)
        && file.write("#!/bin/sh\necho \"$* | $PATH | ${HOMEBREW_NO_AUTO_UPDATE:-unset} | $HOMEBREW_NO_COLOR$HOMEBREW_NO_EMOJI\" >> '"
                      + calls.toUtf8() + "'\n" + body) > 0
        && file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) && file.commit();
    if (!written)
        ADD_FAILURE() << "the stand-in brew could not be written: " << qPrintable(file.errorString());
}

QString StandInBrew::called() const
{
    QFile file(calls);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
