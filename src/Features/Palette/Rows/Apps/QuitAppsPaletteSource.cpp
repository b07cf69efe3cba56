#include "Features/Palette/Rows/Apps/QuitAppsPaletteSource.h"

#include "Features/Palette/Rows/Apps/QuitRows.h"
#include "Platform/Applications/ApplicationCatalogue.h"
#include "Platform/Applications/RunningApplications.h"

#include <QFileInfo>

#include <unistd.h>

namespace Features::Palette {

QuitAppsPaletteSource::QuitAppsPaletteSource(Platform::RunningApplications& running,
                                             Platform::ApplicationCatalogue& catalogue, QString ownID)
    : m_running(running)
    , m_catalogue(catalogue)
    , m_ownID(std::move(ownID))
{
    m_running.watch();
}

std::optional<QString> QuitAppsPaletteSource::fileManagerID() const
{
    const std::optional<QString> entry = m_catalogue.fileManagerEntry();
    if (!entry)
        return std::nullopt;
    return QFileInfo(*entry).completeBaseName();
}

Shell::PaletteSource::Rows QuitAppsPaletteSource::rows(const Shell::PaletteOpening& opening)
{
    const QuitRows::Inputs inputs{
        .running = m_running.applications(),
        .frontID = opening.appID,
        .frontName = opening.appName,
        .ownID = m_ownID,
        .ownPid = qint32(::getpid()),
        .fileManagerID = fileManagerID(),
    };
    return QuitRows::build(inputs, [&running = m_running](const QList<quint64>& windows) { running.close(windows); });
}

} // namespace Features::Palette
