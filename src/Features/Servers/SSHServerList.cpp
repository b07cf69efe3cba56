#include "Features/Servers/SSHServerList.h"

namespace Features::Servers {

SSHServerList::SSHServerList(const QList<SSHServer>& servers, bool showsAll)
    : visible(showsAll || servers.size() <= shortListLength ? servers : servers.first(shortListLength))
    , hiddenCount(servers.size() - visible.size())
{
}

} // namespace Features::Servers
