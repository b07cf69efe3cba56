#include "Shell/Files/QuickLookPreview.h"

#include "Platform/Desktop/FilePreviewer.h"

#include <QFileInfo>
#include <QMetaObject>

namespace Shell {

QuickLookPreview::QuickLookPreview(Platform::FilePreviewer& previewer, QObject* parent)
    : QObject(parent)
    , m_previewer(previewer)
{
}

QuickLookPreview::~QuickLookPreview() = default;

void QuickLookPreview::show(const QString& path)
{
    const int token = ++m_generation;
    m_queue.async([this, token, path] {
        const bool exists = QFileInfo::exists(path);
        QMetaObject::invokeMethod(this, [=, this] { checked(token, path, exists); }, Qt::QueuedConnection);
    });
}

void QuickLookPreview::checked(int token, const QString& path, bool exists)
{
    if (token != m_generation || !exists)
        return;
    m_path = path;
    m_previewer.preview(path);
    emit previewed(path);
}

} // namespace Shell
