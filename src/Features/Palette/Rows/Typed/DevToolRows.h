#pragma once

#include "Shell/Palette/Action.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QTimeZone>

#include <functional>
#include <optional>

namespace Features::Palette {

class DevTool;

// The palette rows of a developer-tool reading: a token's parts, a Unix time
// as a date and back, a digest, a colour in four notations, the time now and
// a new UUID. Each row copies one text; the first takes the score offset
// `top`, each further one one less.
class DevToolRows {
public:
    struct Context {
        QDateTime now;
        QLocale locale;
        QTimeZone timeZone;
        // The clipboard's plain string, asked only for a digest without text.
        std::function<std::optional<QString>()> copiedText;
        std::function<QString()> newUuid; // lower case, version 4
        std::function<void(const QString&)> copy;
    };

    static QList<Shell::Action> rows(const DevTool& tool, int top, const Context& context);
};

} // namespace Features::Palette
