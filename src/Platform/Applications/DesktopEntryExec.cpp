#include "Platform/Applications/DesktopEntryExec.h"

namespace Platform {

namespace {

// A whole argument that is one field code; codes inside words are dropped
// below too.
bool isExecFieldCode(QChar code)
{
    return QStringLiteral("fFuUdDnNickvm").contains(code);
}

} // namespace

std::optional<QStringList> DesktopEntryExec::arguments(const QString& exec)
{
    QStringList words;
    QString word;
    bool inWord = false;
    bool quoted = false;
    for (qsizetype at = 0; at < exec.size(); ++at) {
        const QChar character = exec.at(at);
        if (quoted) {
            if (character == u'"') {
                quoted = false;
            } else if (character == u'\\' && at + 1 < exec.size()) {
                word += exec.at(++at);
            } else {
                word += character;
            }
            continue;
        }
        if (character == u' ' || character == u'\t') {
            if (inWord)
                words.append(std::exchange(word, {}));
            inWord = false;
            continue;
        }
        inWord = true;
        if (character == u'"') {
            quoted = true;
        } else if (character == u'%' && at + 1 < exec.size()) {
            const QChar code = exec.at(++at);
            if (code == u'%')
                word += code;
            else if (!isExecFieldCode(code))
                word += character, word += code;
        } else {
            word += character;
        }
    }
    if (quoted)
        return std::nullopt;
    if (inWord && !word.isEmpty())
        words.append(word);
    // A field code alone leaves an empty word behind; it is no argument.
    words.removeAll(QString());
    if (words.isEmpty())
        return std::nullopt;
    return words;
}

std::optional<QString> DesktopEntryExec::program(const QString& exec)
{
    const auto words = arguments(exec);
    if (!words)
        return std::nullopt;
    return words->first();
}

} // namespace Platform
