#include "Platform/Desktop/DesktopAddressHandler.h"

#include "Platform/Desktop/DesktopOpen.h"

#include <QCoreApplication>
#include <QDesktopServices>

namespace Platform {

void DesktopAddressHandler::install()
{
    auto* handler = new DesktopAddressHandler;
    handler->setParent(QCoreApplication::instance());
    for (const char* scheme : {"file", "http", "https", "mailto"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), handler, "open");
}

void DesktopAddressHandler::open(const QUrl& address)
{
    DesktopOpen::open(address);
}

} // namespace Platform
