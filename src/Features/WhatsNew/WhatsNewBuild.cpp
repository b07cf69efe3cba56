#include "Features/WhatsNew/WhatsNewBuild.h"

#include <QRegularExpression>

#ifndef TESSARY_BUILD
#define TESSARY_BUILD ""
#endif

namespace Features::WhatsNew {

std::optional<qint64> WhatsNewBuild::current()
{
    return parse(text());
}

QString WhatsNewBuild::text()
{
    return QStringLiteral(TESSARY_BUILD);
}

std::optional<qint64> WhatsNewBuild::parse(const QString& text)
{
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    if (!whole.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 number = (text.startsWith(u'+') ? text.mid(1) : text).toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

} // namespace Features::WhatsNew
