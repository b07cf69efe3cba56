#include "Features/Palette/Rows/MenuCommandSource.h"

#include "Base/Log/Log.h"
#include "Base/Threads/SerialQueue.h"
#include "Features/Palette/Rows/MenuCommandRows.h"
#include "Platform/Desktop/MenuElement.h"
#include "Shell/Menus/MenuReader.h"

#include <QElapsedTimer>
#include <QMetaObject>
#include <QObject>

namespace Features::Palette {

MenuCommandSource::MenuCommandSource(Platform::ApplicationMenus& menus)
    : m_menus(menus)
    , m_receiver(std::make_unique<QObject>())
    , m_queue(std::make_shared<Base::SerialQueue>(QStringLiteral("com.tessary.palette.menus")))
{
}

MenuCommandSource::~MenuCommandSource() = default;

void MenuCommandSource::lateRows(const PaletteOpening& opening, Deliver deliver)
{
    if (!opening.appProcessId)
        return;
    const qint64 processId = *opening.appProcessId;
    const QString appName = opening.appName.value_or(QStringLiteral("App"));
    const QString appID = opening.appID.value_or(QString::number(processId));
    // A press waits behind any read still under way, never on the GUI thread.
    const MenuCommandRows::Press press = [queue = std::weak_ptr(m_queue)](
                                             const std::shared_ptr<Platform::MenuElement>& element) {
        if (const std::shared_ptr<Base::SerialQueue> alive = queue.lock())
            alive->async([element] { element->press(); });
    };
    QObject* receiver = m_receiver.get();
    m_queue->async([menus = &m_menus, receiver, processId, appName, appID, press, deliver = std::move(deliver)] {
        QElapsedTimer clock;
        clock.start();
        const QList<Shell::MenuCommand> commands = Shell::MenuReader::commands(*menus, processId, budget);
        const qint64 elapsed = clock.elapsed();
        QMetaObject::invokeMethod(
            receiver,
            [commands, appName, appID, press, deliver, elapsed] {
                const QList<Action> rows = MenuCommandRows::rows(commands, appName, appID, press);
                if (!rows.isEmpty())
                    deliver(rows);
                Base::Log::app().notice("Menus of the front app: {} commands in {} ms",
                                        Base::pub(qint64(commands.size())), Base::pub(elapsed));
            },
            Qt::QueuedConnection);
    });
}

} // namespace Features::Palette
