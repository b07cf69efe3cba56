#include "Shell/Files/QuickLookPreview.h"

#include "Platform/Desktop/FilePreviewer.h"

#include <QFileInfo>

namespace Shell {

QuickLookPreview::QuickLookPreview(Platform::FilePreviewer& previewer, QObject* parent)
    : QObject(parent)
    , m_previewer(previewer)
{
}

QuickLookPreview::~QuickLookPreview() = default;

void QuickLookPreview::show(const QString& path)
{
    m_work.runLatest([path] { return QFileInfo::exists(path); },
                     [this, path](bool exists) { checked(path, exists); });
}

void QuickLookPreview::checked(const QString& path, bool exists)
{
    if (!exists)
        return;
    m_path = path;
    m_previewer.preview(path);
    emit previewed(path);
}

} // namespace Shell
