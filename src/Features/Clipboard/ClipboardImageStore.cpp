#include "Features/Clipboard/ClipboardImageStore.h"

#include "Base/Files/ApplicationSupport.h"
#include "Base/Log/Log.h"
#include "Features/Clipboard/ClipboardEntry.h"

#include <QSet>

namespace Features::Clipboard {

namespace {

QString madeImageFolder(QString directory)
{
    Base::ApplicationSupport::createPrivateFolder(directory);
    return directory;
}

} // namespace

ClipboardImageStore::ClipboardImageStore(QString directory)
    : m_files(madeImageFolder(std::move(directory)), maximumImageBytes, Base::Log::clipboard())
{
}

ClipboardImageStore ClipboardImageStore::atDefaultLocation()
{
    return ClipboardImageStore(Base::ApplicationSupport::subdirectory(QStringLiteral("clipboard-images")));
}

QString ClipboardImageStore::pathOf(const QString& fileName) const
{
    return m_files.directory() + u'/' + fileName;
}

int ClipboardImageStore::pruneOrphans(const QList<ClipboardEntry>& keeping, double grace) const
{
    QSet<QString> named;
    for (const ClipboardEntry& entry : keeping)
        if (const Core::StoredImage* image = entry.payload.imageValue())
            named.insert(image->fileName);
    const int removed = m_files.removeFiles(named, grace);
    if (removed > 0)
        Base::Log::clipboard().info("Removed {} orphaned clipboard image(s)", Base::pub(removed));
    return removed;
}

} // namespace Features::Clipboard
