#include "Platform/Desktop/Files/ThumbnailerRequest.h"

#include <QEventLoop>

namespace Platform::Linux {

ThumbnailerRequest::ThumbnailerRequest(QString uri, QEventLoop& waiting)
    : m_uri(std::move(uri))
    , m_waiting(waiting)
{
}

void ThumbnailerRequest::setHandle(uint handle)
{
    m_handle = handle;
    m_made = m_made || m_readyBeforeHandle.contains(handle);
    if (m_finishedBeforeHandle.contains(handle)) {
        m_finished = true;
        m_waiting.quit();
    }
}

void ThumbnailerRequest::ready(uint handle, const QStringList& uris)
{
    if (!uris.contains(m_uri))
        return;
    if (!m_handle)
        m_readyBeforeHandle.append(handle);
    else if (isOurs(handle))
        m_made = true;
}

void ThumbnailerRequest::finished(uint handle)
{
    if (!m_handle) {
        m_finishedBeforeHandle.append(handle);
        return;
    }
    if (!isOurs(handle))
        return;
    m_finished = true;
    m_waiting.quit();
}

} // namespace Platform::Linux
