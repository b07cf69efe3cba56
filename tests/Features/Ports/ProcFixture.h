#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <unistd.h>

// A /proc of the test's own: the TCP tables under net/, and per process its
// descriptors as links, its executable, status, stat and command line.
class ProcFixture {
public:
    QString root() const { return m_folder.path(); }

    void tables(const QByteArray& tcp, const QByteArray& tcp6) const
    {
        QDir(root()).mkpath(QStringLiteral("net"));
        write(QStringLiteral("net/tcp"), heading + tcp);
        write(QStringLiteral("net/tcp6"), heading + tcp6);
    }

    // `executable` empty leaves the link out: the path cannot be read.
    void process(int pid, const QString& executable, quint32 user, const QStringList& arguments,
                 quint64 startTime = 1000) const
    {
        const QString folder = QString::number(pid);
        QDir(root()).mkpath(folder + QStringLiteral("/fd"));
        if (!executable.isEmpty())
            relink(folder + QStringLiteral("/exe"), executable);
        write(folder + QStringLiteral("/status"),
              QStringLiteral("Name:\tx\nUid:\t%1\t%1\t%1\t%1\nGid:\t0\t0\t0\t0\n").arg(user).toUtf8());
        QByteArray commandLine;
        for (const QString& argument : arguments)
            commandLine += argument.toUtf8() + '\0';
        write(folder + QStringLiteral("/cmdline"), commandLine);
        restart(pid, startTime);
    }

    void restart(int pid, quint64 startTime) const
    {
        write(QString::number(pid) + QStringLiteral("/stat"),
              QStringLiteral("%1 (a (b) c) S 1 1 1 0 -1 4194304 100 0 0 0 1 1 0 0 20 0 1 0 %2 1000 100\n")
                  .arg(pid)
                  .arg(startTime)
                  .toUtf8());
    }

    void holds(int pid, int descriptor, quint64 inode) const
    {
        relink(QStringLiteral("%1/fd/%2").arg(pid).arg(descriptor), QStringLiteral("socket:[%1]").arg(inode));
    }

    void relink(const QString& name, const QString& target) const
    {
        const QByteArray path = QFile::encodeName(root() + u'/' + name);
        ::unlink(path.constData());
        (void)::symlink(QFile::encodeName(target).constData(), path.constData());
    }

    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(root() + u'/' + name);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(bytes);
    }

private:
    static inline const QByteArray heading =
        "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n";
    QTemporaryDir m_folder;
};
