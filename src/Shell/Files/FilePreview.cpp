#include "Shell/Files/FilePreview.h"

#include "Platform/Desktop/Files/FilePreviewer.h"
#include "Shell/Files/FileOpenRule.h"

#include <QFileInfo>
#include <QPointer>

namespace Shell {

FilePreview::FilePreview(Platform::FilePreviewer& previewer, QObject* parent)
    : QObject(parent)
    , m_previewer(previewer)
{
}

FilePreview::~FilePreview() = default;

QString FilePreview::programRefusal()
{
    return QStringLiteral("Tessary does not preview programs.");
}

void FilePreview::show(const QString& path)
{
    m_work.runLatest(
        [path] {
            const bool exists = QFileInfo::exists(path);
            return Look{exists, exists && !FileOpenRule::refusal(path)};
        },
        [this, path](const Look& look) { checked(path, look); });
}

void FilePreview::checked(const QString& path, const Look& look)
{
    if (!look.exists)
        return;
    m_path = path;
    QPointer<FilePreview> self(this);
    m_previewer.preview(path, [self, path, mayOpen = look.mayOpen] {
        if (self)
            self->noPreviewer(path, mayOpen);
    });
    emit previewed(path);
}

void FilePreview::noPreviewer(const QString& path, bool mayOpen)
{
    if (mayOpen)
        m_previewer.openInDefaultApplication(path);
    else
        emit refused(programRefusal());
}

} // namespace Shell
