#pragma once

#include <QList>
#include <QString>

namespace Features::Input {

// The keys a person can name by typing them: the letters, the digits and the
// space, each by its US position in the stored key numbering.
namespace KeyNames {

// Each typed key once, in the order first typed; capitals count as their
// small letter and any other character is left out.
QList<qint64> codes(const QString& text);
// The typed keys of stored codes; codes without a typed key are left out.
QString text(const QList<qint64>& codes);

} // namespace KeyNames

} // namespace Features::Input
