#include "Features/Servers/RecordedProcess.h"

#include "Core/Settings/JsonRecords.h"

#include <QJsonArray>

namespace Features::Servers {

bool RecordedProcess::matches(const QStringList& launchArguments) const
{
    if (launchArguments.size() != arguments.size() + 1)
        return false;
    const QString& program = launchArguments.first();
    if (program != u"ssh" && !program.endsWith(u"/ssh"))
        return false;
    return launchArguments.mid(1) == arguments;
}

QJsonObject RecordedProcess::toJson() const
{
    return {{QStringLiteral("pid"), pid}, {QStringLiteral("arguments"), QJsonArray::fromStringList(arguments)}};
}

std::optional<RecordedProcess> RecordedProcess::fromJson(const QJsonObject& object)
{
    const auto pid = Core::JsonRecords::wholeNumber(object.value(QStringLiteral("pid")), 1,
                                                    std::numeric_limits<qint32>::max());
    const QJsonValue arguments = object.value(QStringLiteral("arguments"));
    if (!pid || !arguments.isArray())
        return std::nullopt;
    RecordedProcess record{.pid = qint32(*pid)};
    for (const QJsonValue& argument : arguments.toArray()) {
        if (!argument.isString())
            return std::nullopt;
        record.arguments.append(argument.toString());
    }
    return record;
}

} // namespace Features::Servers
