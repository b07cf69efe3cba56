#include "Support/ListeningChild.h"

#include "Support/Eventually.h"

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
    // The port is kept in the other family too, bound there but not listened
    // on: no other program can then listen on the same number beside the
    // child and be listed with it as one port.
    launch.arguments = {QStringLiteral("-c"), QStringLiteral("import socket,time\n"
                                                             "family=socket.%1\n"
                                                             "other=socket.AF_INET6 if family==socket.AF_INET else socket.AF_INET\n"
                                                             "def reserve(port):\n"
                                                             "  try: r=socket.socket(other,socket.SOCK_STREAM)\n"
                                                             "  except OSError: return True\n"
                                                             "  if other==socket.AF_INET6:\n"
                                                             "    r.setsockopt(socket.IPPROTO_IPV6,socket.IPV6_V6ONLY,1)\n"
                                                             "  try: r.bind(('::' if other==socket.AF_INET6 else '0.0.0.0',port))\n"
                                                             "  except OSError: r.close(); return False\n"
                                                             "  kept.append(r); return True\n"
                                                             "kept=[]\n"
                                                             "while True:\n"
                                                             "  s=socket.socket(family,socket.SOCK_STREAM)\n"
                                                             "  s.bind(('%2',0))\n"
                                                             "  if reserve(s.getsockname()[1]): break\n"
                                                             "  s.close()\n"
                                                             "s.listen()\n"
                                                             "print(s.getsockname()[1],flush=True)\n"
                                                             "time.sleep(60)\n")
                                                  .arg(QLatin1String(family), QLatin1String(address))};
    launch.output = Base::ChildProcess::Stream::pipe;
    child = Base::ChildProcess::start(launch);
    if (!child)
        return;
    pollfd ready{child->outputDescriptor(), POLLIN, 0};
    if (::poll(&ready, 1, eventuallyTimeoutMs) != 1)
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
