#pragma once

#include <QString>
#include <QStringView>

namespace Base {

// Outside text as shown: at most `limit` UTF-16 units of it, never half of
// a surrogate pair, copied without reading the rest.
QString cappedText(QStringView text, qsizetype limit);

} // namespace Base
