#include "Features/Palette/Rows/Apps/MenuCommandSource.h"

#include "Base/Log/Log.h"
#include "Base/Threads/SerialQueue.h"
#include "Features/Palette/Rows/Apps/MenuCommandRows.h"
#include "Platform/Desktop/MenuElement.h"
#include "Shell/Menus/MenuReader.h"

#include <QElapsedTimer>

namespace Features::Palette {

MenuCommandSource::MenuCommandSource(Platform::ApplicationMenus& menus)
    : m_menus(menus)
    , m_presses(std::make_shared<Base::SerialQueue>(QStringLiteral("com.tessary.palette.menuPresses")))
{
}

MenuCommandSource::~MenuCommandSource() = default;

void MenuCommandSource::lateRows(const Shell::PaletteOpening& opening, Deliver deliver)
{
    if (!opening.appProcessId) {
        m_reads.cancel(); // an earlier opening's menus are of no use now
        return;
    }
    const qint64 processId = *opening.appProcessId;
    const QString appName = opening.appName.value_or(QStringLiteral("App"));
    const QString appID = opening.appID.value_or(QString::number(processId));
    // A press may wait for the application to answer: never on the GUI thread.
    const MenuCommandRows::Press press = [queue = std::weak_ptr(m_presses)](
                                             const std::shared_ptr<Platform::MenuElement>& element) {
        if (const std::shared_ptr<Base::SerialQueue> alive = queue.lock())
            alive->async([element] { element->press(); });
    };
    m_reads.run([menus = &m_menus, processId, appName, appID, press,
                 deliver = std::move(deliver)]() -> Base::LatestWork::Finish {
        QElapsedTimer clock;
        clock.start();
        const QList<Shell::MenuCommand> commands = Shell::MenuReader::commands(*menus, processId, budget);
        const qint64 elapsed = clock.elapsed();
        return [commands, appName, appID, press, deliver, elapsed] {
            const QList<Shell::Action> rows = MenuCommandRows::rows(commands, appName, appID, press);
            if (!rows.isEmpty())
                deliver(rows);
            Base::Log::app().notice("Menus of the front app: {} commands in {} ms",
                                    Base::pub(qint64(commands.size())), Base::pub(elapsed));
        };
    });
}

} // namespace Features::Palette
