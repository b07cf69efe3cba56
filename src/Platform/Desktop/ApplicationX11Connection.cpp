#include "Platform/Desktop/ApplicationX11Connection.h"

#include <QGuiApplication>

#include <utility>

namespace Platform {

xcb_connection_t* applicationX11Connection()
{
    static std::pair<const QGuiApplication*, xcb_connection_t*> known{nullptr, nullptr};
    if (!qGuiApp)
        return nullptr;
    if (known.first != qGuiApp) {
        auto* application = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        known = {qGuiApp, application ? application->connection() : nullptr};
    }
    return known.second;
}

} // namespace Platform
