#include "Shell/Files/QuickLookPreview.h"

#include "Platform/Desktop/Files/FilePreviewer.h"
#include "Shell/Files/FileOpenRule.h"

#include <QFileInfo>
#include <QPointer>

namespace Shell {

QuickLookPreview::QuickLookPreview(Platform::FilePreviewer& previewer, QObject* parent)
    : QObject(parent)
    , m_previewer(previewer)
{
}

QuickLookPreview::~QuickLookPreview() = default;

QString QuickLookPreview::programRefusal()
{
    return QStringLiteral("Tessary does not preview programs.");
}

void QuickLookPreview::show(const QString& path)
{
    m_work.runLatest(
        [path] {
            const bool exists = QFileInfo::exists(path);
            return Look{exists, exists && !FileOpenRule::refusal(path)};
        },
        [this, path](const Look& look) { checked(path, look); });
}

void QuickLookPreview::checked(const QString& path, const Look& look)
{
    if (!look.exists)
        return;
    m_path = path;
    QPointer<QuickLookPreview> self(this);
    m_previewer.preview(path, [self, path, mayOpen = look.mayOpen] {
        if (self)
            self->noPreviewer(path, mayOpen);
    });
    emit previewed(path);
}

void QuickLookPreview::noPreviewer(const QString& path, bool mayOpen)
{
    if (mayOpen)
        m_previewer.openInDefaultApplication(path);
    else
        emit refused(programRefusal());
}

} // namespace Shell
