#include "Features/Compress/Plan/CompressionError.h"


namespace Features::Compress {

QString CompressionError::description() const
{
    switch (m_case) {
    case Case::cannotWrite:
        return QStringLiteral("This computer cannot write ") + m_text + QStringLiteral(" files.");
    case Case::exportFailed:
    case Case::cannotFit: return m_text;
    case Case::unreadable: return QStringLiteral("Could not be read as a photo or video.");
    case Case::animated: return QStringLiteral("Has several frames, which that format would flatten to one.");
    case Case::writeFailed: return QStringLiteral("Could not write the copy. Is the folder read-only?");
    case Case::noPreset:
        return QStringLiteral("No export setting on this computer accepts this video.");
    case Case::cancelled: return QStringLiteral("Stopped.");
    }
    return {};
}

} // namespace Features::Compress
