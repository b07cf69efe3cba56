#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <variant>

namespace Features::Scripts {

// Splits a typed argument line into words as a shell would, quotes and
// backslashes included, without any shell: nothing is expanded or run.
class ArgumentSplitter {
public:
    struct Failure {
        enum class Kind { unclosedQuote, trailingBackslash };
        Kind kind;
        QChar quote = {}; // unclosedQuote: ' or "

        friend bool operator==(const Failure&, const Failure&) = default;
    };
    using Split = std::variant<QStringList, Failure>;

    static Split split(const QString& text);
};

} // namespace Features::Scripts
