#pragma once

#include "Features/RecentFiles/RecentFileKind.h"

#include <QHash>

#include <functional>

namespace Features::RecentFiles {

struct RecentFile;

// Tells a recent file's kind: the marks this system's own captures write
// into a file's extended attributes first, then whether it lies directly in
// Downloads. Remembered per file version; emptied whole past 500. GUI
// thread only.
class ScreenCaptureMarker {
public:
    // Extended attributes in the user namespace; only their presence counts.
    static const char* const screenshotAttribute;
    static const char* const screenRecordingAttribute;
    static constexpr int limit = 500;

    // Whether the file at the path carries the attribute (links followed).
    using AttributeProbe = std::function<bool(const QString& path, const char* attribute)>;

    explicit ScreenCaptureMarker(AttributeProbe probe = {});

    // `downloadsPath` is Downloads with links resolved, or none.
    RecentFileKind kind(const RecentFile& file, const std::optional<QString>& downloadsPath);
    qsizetype count() const { return m_cache.size(); }

    static bool hasAttribute(const QString& path, const char* attribute);

private:
    AttributeProbe m_probe;
    QHash<QString, RecentFileKind> m_cache;
};

} // namespace Features::RecentFiles
