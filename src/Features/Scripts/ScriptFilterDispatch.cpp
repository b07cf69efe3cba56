#include "Features/Scripts/ScriptFilterDispatch.h"

#include "Base/Text/WebLink.h"

namespace Features::Scripts {

namespace {

ScriptFilterDispatch refusedBecause(const char* sentence)
{
    return {ScriptFilterDispatch::Kind::refused, {}, QString::fromUtf8(sentence)};
}

ScriptFilterDispatch carrying(ScriptFilterDispatch::Kind kind, const QString& text, const char* whenEmpty)
{
    if (text.isEmpty())
        return refusedBecause(whenEmpty);
    return {kind, {}, text};
}

} // namespace

std::optional<QUrl> ScriptFilterDispatch::openable(const QString& text, const QString& home, const FileExists& fileExists)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.contains(u'\n'))
        return std::nullopt;
    const QUrl url(trimmed, QUrl::StrictMode);
    if (Base::WebLink::isWeb(url))
        return url;
    if (!trimmed.startsWith(u'/') && !trimmed.startsWith(u'~'))
        return std::nullopt;
    QString path = trimmed;
    if (path == u"~" || path.startsWith(u"~/"))
        path = home + path.mid(1);
    if (!path.startsWith(u'/') || !fileExists(path))
        return std::nullopt;
    return QUrl::fromLocalFile(path);
}

ScriptFilterDispatch ScriptFilterDispatch::resolve(const ScriptFilterAction& action, const QStringList& arguments,
                                                   const QString& home, const FileExists& fileExists)
{
    const QString joined = arguments.join(u'\n');
    switch (action.kind) {
    case ScriptFilterAction::Kind::automatic:
        if (arguments.size() == 1) {
            if (const std::optional<QUrl> url = openable(arguments.first(), home, fileExists))
                return {Kind::open, *url};
        }
        return carrying(Kind::copy, joined, "Nothing to pass on");
    case ScriptFilterAction::Kind::open:
        if (const std::optional<QUrl> url = openable(arguments.value(0), home, fileExists))
            return {Kind::open, *url};
        return refusedBecause("Not a link or a file");
    case ScriptFilterAction::Kind::copy:
        return carrying(Kind::copy, joined, "Nothing to copy");
    case ScriptFilterAction::Kind::paste:
        return carrying(Kind::paste, joined, "Nothing to paste");
    case ScriptFilterAction::Kind::run:
        return {Kind::run, {}, {}, action.scriptName, arguments};
    }
    return refusedBecause("Nothing to pass on");
}

} // namespace Features::Scripts
