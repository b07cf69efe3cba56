#pragma once

#include "Platform/Clipboard/Pasteboard.h"

#include <functional>

class QMimeData;

namespace Platform::Linux {

// The desktop clipboard through QClipboard. QClipboard belongs to the GUI
// thread, so a call from another thread hands the read to the GUI thread and
// waits for the bytes; only the copying of the asked-for format happens there.
// A GUI thread that does not answer within the deadline gives an empty
// reading rather than a blocked caller.
class LinuxPasteboard : public Pasteboard {
public:
    enum class Source { clipboard, primarySelection };

    explicit LinuxPasteboard(int deadlineMs = 5000, Source source = Source::clipboard);

    QList<QUrl> urls() const override;
    QByteArray data(const QString& mimeType) const override;
    std::optional<QString> text() const override;

private:
    template <typename T> T onGuiThread(std::function<T(const QMimeData&)> read) const;

    int m_deadlineMs;
    Source m_source;
};

} // namespace Platform::Linux
