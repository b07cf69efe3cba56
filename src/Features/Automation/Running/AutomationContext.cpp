#include "Features/Automation/Running/AutomationContext.h"

namespace Features::Automation {

QString AutomationContext::fill(const QString& text) const
{
    QString filled = text;
    filled.replace(QStringLiteral("{app}"), app.value_or(QString()));
    filled.replace(QStringLiteral("{network}"), network.value_or(QString()));
    filled.replace(QStringLiteral("{port}"), port ? QString::number(*port) : QString());
    filled.replace(QStringLiteral("{process}"), process.value_or(QString()));
    filled.replace(QStringLiteral("{display}"), display.value_or(QString()));
    filled.replace(QStringLiteral("{battery}"), battery ? QString::number(*battery) + QLatin1Char('%') : QString());
    return filled;
}

} // namespace Features::Automation
