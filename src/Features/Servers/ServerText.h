#pragma once

#include <QString>
#include <QStringList>

namespace Features::Servers {

// The text rules the server records and their commands share.
namespace ServerText {

// Without the spaces (every Unicode space separator) and tabs at either end;
// line breaks stay, so a value broken over lines is not taken for another.
QString trimmed(const QString& text);
bool isBlank(const QString& text);
// "~" alone, or a path beginning with "~/", with the tilde made the home
// folder; any other path (such as "~name/key") as written.
QString expandingHome(const QString& path, const QString& home);
// Lines split at every line break character on its own (LF, CR, VT, FF,
// NEL, LS, PS), so CR LF gives an empty line between.
QStringList lines(const QString& text);

} // namespace ServerText

} // namespace Features::Servers
