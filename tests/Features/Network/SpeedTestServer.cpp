#include "Features/Network/SpeedTestServer.h"

#include <QUrlQuery>

SpeedTestServer::SpeedTestServer()
{
    respond = [this](const Request& request) {
        Response response;
        if (!ray.isEmpty())
            response.headers.append({"CF-RAY", ray});
        if (failingStatus != 0) {
            response.status = failingStatus;
            return response;
        }
        const QUrl url(QString::fromLatin1(request.target));
        if (url.path() == u"/__down")
            response.zeroBytes = QUrlQuery(url).queryItemValue("bytes").toLongLong();
        else if (url.path() != u"/__up")
            response.status = 404;
        return response;
    };
}
