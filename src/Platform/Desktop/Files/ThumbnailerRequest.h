#pragma once

#include <QObject>
#include <QStringList>

#include <optional>

class QEventLoop;

namespace Platform::Linux {

// One queued request to the thumbnail service, told of the service's signals
// for every request and keeping only its own: whether its file's preview was
// made, and when the service is done with it.
class ThumbnailerRequest : public QObject {
    Q_OBJECT
public:
    ThumbnailerRequest(QString uri, QEventLoop& waiting);

    void setHandle(uint handle);
    bool isFinished() const { return m_finished; }
    bool isMade() const { return m_made; }

public slots:
    void ready(uint handle, const QStringList& uris);
    void finished(uint handle);

private:
    bool isOurs(uint handle) const { return m_handle && *m_handle == handle; }

    QString m_uri;
    QEventLoop& m_waiting;
    std::optional<uint> m_handle;
    // Signals that came before the handle was known.
    QList<uint> m_readyBeforeHandle;
    QList<uint> m_finishedBeforeHandle;
    bool m_made = false;
    bool m_finished = false;
};

} // namespace Platform::Linux
