#pragma once

#include "Shell/Menus/MenuCommand.h"
#include "Shell/Palette/Action.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace Features::Palette {

// One search-only row per menu command of the application that was in
// front, found also by its menus' titles; running it gives that application
// the focus back and presses the item. A disabled item keeps its row but
// cannot run.
class MenuCommandRows {
public:
    using Press = std::function<void(const std::shared_ptr<Platform::MenuElement>&)>;

    static QList<Shell::Action> rows(const QList<Shell::MenuCommand>& commands, const QString& appName,
                                     const QString& appID, const Press& press);
};

} // namespace Features::Palette
