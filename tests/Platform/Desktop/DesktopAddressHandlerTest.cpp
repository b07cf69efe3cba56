#include "Platform/Desktop/DesktopAddressHandler.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

QStringList addressHandlerWarnings;

void keepAddressHandlerWarning(QtMsgType, const QMessageLogContext&, const QString& message)
{
    addressHandlerWarnings.append(message);
}

} // namespace

// Gone with the application, the handler lets go of its schemes first, so
// a program that ends (a second copy handing over to the first) prints no
// warning of Qt's about a handler destroyed while registered.
TEST(DesktopAddressHandler, LetsGoOfItsSchemesAsItGoes)
{
    addressHandlerWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepAddressHandlerWarning);
    delete Platform::DesktopAddressHandler::install();
    qInstallMessageHandler(previous);
    EXPECT_TRUE(addressHandlerWarnings.filter(QStringLiteral("unsetUrlHandler")).isEmpty())
        << addressHandlerWarnings.join(u'\n').toStdString();
}
