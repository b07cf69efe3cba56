#pragma once

#include <QList>

namespace Shell {
class Action;
}

namespace Features::Palette {

// The last step of the catalogue: keeps rows that would crowd ordinary
// searches low unless the query asks for them. Nothing else about a row
// changes, nor the rows' number or order. (A row that stands for a switch of
// the controls says so itself, in its `supersedes`.)
class PolishPass {
public:
    static QList<Shell::Action> polished(QList<Shell::Action> rows);
};

} // namespace Features::Palette
