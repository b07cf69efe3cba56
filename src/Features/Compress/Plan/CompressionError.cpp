#include "Features/Compress/Plan/CompressionError.h"

#include "Base/Text/PlatformWording.h"

namespace Features::Compress {

QString CompressionError::description() const
{
    switch (m_case) {
    case Case::cannotWrite:
        return Base::PlatformWording::text(QStringLiteral("This Mac cannot write ")) + m_text + QStringLiteral(" files.");
    case Case::exportFailed:
    case Case::cannotFit: return m_text;
    case Case::unreadable: return QStringLiteral("Could not be read as a photo or video.");
    case Case::animated: return QStringLiteral("Has several frames, which that format would flatten to one.");
    case Case::writeFailed: return QStringLiteral("Could not write the copy. Is the folder read-only?");
    case Case::noPreset:
        return Base::PlatformWording::text(QStringLiteral("No export setting on this Mac accepts this video."));
    case Case::cancelled: return QStringLiteral("Stopped.");
    }
    return {};
}

} // namespace Features::Compress
