#pragma once

#include "Shell/Palette/Action.h"

#include <QList>
#include <QString>

#include <functional>

namespace Features::Palette {

struct GeneratorAnswer;

// The palette rows of a generator answer, one per line in line order: the
// first takes the score offset `top`, each further one one less. A refused
// line is listed with its reason and copies nothing.
class GeneratorRows {
public:
    // Puts a line's text on the clipboard; `secret` when the answer is.
    using Copy = std::function<void(const QString& text, bool secret)>;

    static QList<Shell::Action> rows(const GeneratorAnswer& answer, int top, const Copy& copy);
};

} // namespace Features::Palette
