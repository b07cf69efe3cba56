#include "Support/ListeningChild.h"

#include <QByteArray>
#include <QFileInfo>

#include <csignal>
#include <poll.h>
#include <unistd.h>

namespace {

const QString listeningPython = QStringLiteral("/usr/bin/python3");

} // namespace

bool ListeningChild::canListen()
{
    return QFileInfo(listeningPython).isExecutable();
}

ListeningChild::ListeningChild(const char* family, const char* address)
{
    Base::ChildProcess::Launch launch;
    launch.executable = listeningPython;
    launch.arguments = {QStringLiteral("-c"), QStringLiteral("import socket,sys,time\n"
                                                             "s=socket.socket(socket.%1,socket.SOCK_STREAM)\n"
                                                             "s.bind(('%2',0));s.listen()\n"
                                                             "print(s.getsockname()[1],flush=True)\n"
                                                             "time.sleep(60)\n")
                                                  .arg(QLatin1String(family), QLatin1String(address))};
    launch.output = Base::ChildProcess::Stream::pipe;
    child = Base::ChildProcess::start(launch);
    if (!child)
        return;
    pollfd ready{child->outputDescriptor(), POLLIN, 0};
    if (::poll(&ready, 1, 5000) != 1)
        return;
    char buffer[32] = {};
    if (::read(child->outputDescriptor(), buffer, sizeof buffer - 1) > 0)
        port = quint16(QByteArray(buffer).trimmed().toUInt());
}

ListeningChild::~ListeningChild()
{
    if (child && !child->hasExited())
        child->signalGroup(SIGKILL);
}
