#pragma once

#include "Features/QuickActions/QuickAction.h"
#include "Shell/Palette/PaletteSource.h"

#include <QStringList>

namespace Features::QuickActions {

class QuickActionService;

// The quick family: one row per quick action, in their order, titled by the
// state the service holds. Reading the states again touches nothing that
// waits: the desktop's settings come from their mapped database, the light
// and the disks from their services' last readings.
class QuickPaletteSource : public Shell::PaletteSource {
public:
    explicit QuickPaletteSource(QuickActionService& service);

    Rows rows(const Shell::PaletteOpening& opening) override;

    static QStringList keywords(QuickAction action);
    // The rows as the service's states and requirements stand.
    static Rows rowsOf(QuickActionService& service);

private:
    QuickActionService& m_service;
};

} // namespace Features::QuickActions
