#pragma once

#include <QList>

namespace Shell {
class Action;
}

namespace Features::Palette {

// The last step of the catalogue: ties each row to the switch row of the
// controls that does the same thing, so the palette lists only one of them,
// and keeps rows that would crowd ordinary searches low unless the query
// asks for them. Nothing else about a row changes, nor the rows' number or
// order.
class PolishPass {
public:
    static QList<Shell::Action> polished(QList<Shell::Action> rows);
};

} // namespace Features::Palette
