#include "Shell/Services/ServiceDirectory.h"

#include "Base/Log/Log.h"

#include <QRegularExpression>
#include <QString>

namespace Shell {

void ServiceDirectory::refuseSecondProvider(const char* signature)
{
    const QString written = QString::fromUtf8(signature);
    const QRegularExpressionMatch named = QRegularExpression(QStringLiteral("Interface = ([\\w:]+)")).match(written);
    Base::Log::app().fault("A second provider of {} was refused; the first one stays.",
                           Base::pub(named.hasMatch() ? named.captured(1) : written));
}

} // namespace Shell
