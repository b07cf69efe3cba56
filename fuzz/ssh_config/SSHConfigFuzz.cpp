#include "FuzzTarget.h"

#include "Features/Servers/SSHCommandBuilder.h"
#include "Features/Servers/SSHConfigImporter.h"
#include "Features/Servers/SSHServer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

using Features::Servers::SSHConfigImporter;

// A home whose ssh folder holds what other tools leave there: a link to
// /dev/zero, a FIFO nobody writes, a file past the bound, a folder, more
// include files than are read, and a file that includes itself.
struct HostileSSHHome {
    QTemporaryDir home;
    QString ssh = home.filePath(QStringLiteral(".ssh"));
    QString config = ssh + QStringLiteral("/config");

    HostileSSHHome()
    {
        QDir().mkpath(ssh + QStringLiteral("/folder"));
        QDir().mkpath(ssh + QStringLiteral("/conf.d"));
        QFile::link(QStringLiteral("/dev/zero"), ssh + QStringLiteral("/zero"));
        ::mkfifo(QFile::encodeName(ssh + QStringLiteral("/fifo")).constData(), 0600);
        QFile large(ssh + QStringLiteral("/large"));
        if (large.open(QIODevice::WriteOnly))
            large.resize(SSHConfigImporter::largestConfiguration + 1);
        QFile self(ssh + QStringLiteral("/self"));
        if (self.open(QIODevice::WriteOnly))
            self.write("Include self\nHost self\n");
        for (int file = 0; file < SSHConfigImporter::mostIncludedFiles + 2; ++file) {
            QFile part(ssh + QStringLiteral("/conf.d/%1").arg(file, 3, 10, QChar(u'0')));
            if (part.open(QIODevice::WriteOnly))
                part.write(QByteArray("Host h") + QByteArray::number(file) + "\n  Port 2222\n");
        }
    }
};

void describeEach(const QList<Features::Servers::SSHServer>& servers, const QString& home)
{
    for (const Features::Servers::SSHServer& server : servers) {
        server.destinationDescription();
        Features::Servers::SSHCommandBuilder::command(server, home);
    }
}

} // namespace

// The person's ~/.ssh/config: as text with includes not followed, then as
// the file itself, its includes followed beside those hostile files. Every
// host it yields is described and given its connect line.
TESSARY_FUZZ_TARGET(SSHConfig)
{
    const QByteArray bytes = fuzzBytes(data, size);
    describeEach(SSHConfigImporter::parse(QString::fromUtf8(bytes), std::nullopt, QStringLiteral("/home/fuzz")).servers,
                 QStringLiteral("/home/fuzz"));

    static const HostileSSHHome hostile;
    QFile config(hostile.config);
    if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    config.write(bytes);
    config.close();
    describeEach(SSHConfigImporter::read(hostile.config, hostile.home.path()).servers, hostile.home.path());
    return 0;
}
