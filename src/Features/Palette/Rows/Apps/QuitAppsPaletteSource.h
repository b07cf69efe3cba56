#pragma once

#include "Shell/Palette/PaletteSource.h"

namespace Platform {
class ApplicationCatalogue;
class RunningApplications;
}

namespace Features::Palette {

// The quit rows of every opening, made from the running applications as
// last reported and the application that was in front.
class QuitAppsPaletteSource : public Shell::PaletteSource {
public:
    // `ownID` is this program's application id.
    QuitAppsPaletteSource(Platform::RunningApplications& running, Platform::ApplicationCatalogue& catalogue,
                          QString ownID);

    Rows rows(const Shell::PaletteOpening& opening) override;

private:
    std::optional<QString> fileManagerID() const;

    Platform::RunningApplications& m_running;
    Platform::ApplicationCatalogue& m_catalogue;
    QString m_ownID;
};

} // namespace Features::Palette
