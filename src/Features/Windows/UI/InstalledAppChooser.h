#pragma once

#include "Core/Applications/LaunchableApp.h"

#include <QList>
#include <QStringList>

#include <optional>

class QWidget;

namespace Features::Windows {

// "Add App…": the installed apps by name, several chosen at once; their
// desktop-file ids, or none when cancelled. Modal.
class InstalledAppChooser {
public:
    static std::optional<QStringList> choose(QWidget* parent, const QList<Core::LaunchableApp>& apps);
};

} // namespace Features::Windows
