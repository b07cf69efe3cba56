#include "Platform/Desktop/DesktopAddressHandler.h"

#include "Platform/Desktop/DesktopOpen.h"

#include <QCoreApplication>
#include <QDesktopServices>

namespace Platform {

namespace {

constexpr const char* handledSchemes[] = {"file", "http", "https", "mailto"};

} // namespace

DesktopAddressHandler* DesktopAddressHandler::install()
{
    auto* handler = new DesktopAddressHandler;
    handler->setParent(QCoreApplication::instance());
    for (const char* scheme : handledSchemes)
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), handler, "open");
    return handler;
}

DesktopAddressHandler::~DesktopAddressHandler()
{
    for (const char* scheme : handledSchemes)
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

void DesktopAddressHandler::open(const QUrl& address)
{
    DesktopOpen::open(address);
}

} // namespace Platform
