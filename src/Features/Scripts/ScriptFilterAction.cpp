#include "Features/Scripts/ScriptFilterAction.h"

#include "Features/Scripts/ScriptHeader.h"

namespace Features::Scripts {

std::optional<ScriptFilterAction> ScriptFilterAction::fromHeader(QStringView value)
{
    const QList<QStringView> pieces = ScriptHeader::splitOnce(value);
    if (pieces.isEmpty())
        return std::nullopt;
    const QString verb = ScriptHeader::trimmedHorizontally(pieces.first()).toString().toLower();
    if (verb == u"open")
        return ScriptFilterAction{Kind::open};
    if (verb == u"copy")
        return ScriptFilterAction{Kind::copy};
    if (verb == u"paste")
        return ScriptFilterAction{Kind::paste};
    if (verb == u"run" && pieces.size() == 2) {
        if (const QStringView name = ScriptHeader::trimmedHorizontally(pieces.at(1)); !name.isEmpty())
            return ScriptFilterAction{Kind::run, name.toString()};
    }
    return std::nullopt;
}

} // namespace Features::Scripts
