#pragma once

#include "Base/Result.h"
#include "Features/NetworkInspector/Http/HttpMessage.h"
#include "Features/NetworkInspector/Replay/RequestDraft.h"

#include <QByteArray>

#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace Features::NetworkInspector {

// Sends replayed and edited requests straight to their destination: never
// through a proxy (the desktop's may point at the inspector), redirects
// answered as they come, nothing cached, no cookies added or kept, 60 s at
// most without progress. GUI thread.
class ReplaySender {
public:
    struct Answer {
        std::optional<qint64> statusCode;
        HttpMessage::Headers headers;
        QByteArray kept; // the first bytes of the body, within the limit
        qint64 totalBytes = 0;
    };

    ReplaySender();
    ~ReplaySender();

    // `done` runs on this thread with the answer or why it failed; never
    // after this object has gone.
    void send(const RequestDraft::Request& request, qint64 keptLimit, std::function<void(Base::Result<Answer>)> done);

    // Only http and https with a host can be sent: Qt would read file:, qrc: and data: too.
    static bool canSend(const QUrl& url);

private:
    QNetworkAccessManager& manager();

    std::unique_ptr<QNetworkAccessManager> m_manager;
};

} // namespace Features::NetworkInspector
