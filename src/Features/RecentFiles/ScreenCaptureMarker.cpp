#include "Features/RecentFiles/ScreenCaptureMarker.h"

#include "Features/RecentFiles/RecentFile.h"

#include <QFile>
#include <QFileInfo>

#include <sys/xattr.h>

namespace Features::RecentFiles {

const char* const ScreenCaptureMarker::screenshotAttribute = "user.tessary.screenCapture";
const char* const ScreenCaptureMarker::screenRecordingAttribute = "user.tessary.screenRecording";

ScreenCaptureMarker::ScreenCaptureMarker(AttributeProbe probe)
    : m_probe(probe ? std::move(probe) : AttributeProbe(&ScreenCaptureMarker::hasAttribute))
{
}

bool ScreenCaptureMarker::hasAttribute(const QString& path, const char* attribute)
{
    return ::getxattr(QFile::encodeName(path).constData(), attribute, nullptr, 0) >= 0;
}

RecentFileKind ScreenCaptureMarker::kind(const RecentFile& file, const std::optional<QString>& downloadsPath)
{
    const QString key = RecentFile::fileKey(file.url, file.modifiedAt);
    if (const auto found = m_cache.constFind(key); found != m_cache.cend())
        return *found;
    RecentFileKind kind = RecentFileKind::other;
    if (m_probe(file.url, screenshotAttribute))
        kind = RecentFileKind::screenshot;
    else if (m_probe(file.url, screenRecordingAttribute))
        kind = RecentFileKind::screenRecording;
    else if (downloadsPath && QFileInfo(file.url).path() == *downloadsPath)
        kind = RecentFileKind::download;
    if (m_cache.size() > limit)
        m_cache.clear();
    m_cache.insert(key, kind);
    return kind;
}

} // namespace Features::RecentFiles
