#include "Base/Text/PlatformWording.h"

namespace Base {

namespace {

bool isWordCharacter(QChar character)
{
    return character.isLetterOrNumber() || character == QLatin1Char('_');
}

// Only spaces since the last full stop, question or exclamation mark, line
// break or the start of the text.
bool startsSentence(const QString& text, qsizetype at)
{
    qsizetype index = at - 1;
    while (index >= 0 && text.at(index) == QLatin1Char(' '))
        --index;
    if (index < 0)
        return true;
    const QChar before = text.at(index);
    return before == QLatin1Char('.') || before == QLatin1Char('!') || before == QLatin1Char('?')
        || before == QLatin1Char('\n');
}

bool sameFirstLetter(QChar inText, QChar inPhrase)
{
    // "this Mac" also stands as "This Mac"; "Dock" never as "dock".
    return inPhrase.isLower() ? inText.toLower() == inPhrase : inText == inPhrase;
}

// Where `phrase` stands as whole words in `text` from `from`; -1 when nowhere.
qsizetype findWords(const QString& text, const QString& phrase, qsizetype from)
{
    const QString rest = phrase.mid(1);
    for (qsizetype at = from; at + phrase.size() <= text.size(); ++at) {
        if (!sameFirstLetter(text.at(at), phrase.at(0)) || QStringView(text).mid(at + 1, rest.size()) != rest)
            continue;
        const qsizetype end = at + phrase.size();
        const bool wholeStart = at == 0 || !isWordCharacter(text.at(at - 1));
        const bool wholeEnd = end == text.size() || !isWordCharacter(text.at(end));
        if (wholeStart && wholeEnd)
            return at;
    }
    return -1;
}

QString withSentenceCase(QString replacement, bool capital)
{
    if (capital && !replacement.isEmpty())
        replacement[0] = replacement.at(0).toUpper();
    return replacement;
}

} // namespace

const QList<PlatformWording::Replacement>& PlatformWording::table()
{
    static const QList<Replacement> replacements{
        // "Follow the computer" is cut in the mixer's narrow output pill.
        {QStringLiteral("Follow the Mac"), QStringLiteral("Follow default")},
        {QStringLiteral("this Mac"), QStringLiteral("this computer")},
        {QStringLiteral("the Mac"), QStringLiteral("the computer")},
        {QStringLiteral("your Mac"), QStringLiteral("your computer")},
        {QStringLiteral("Mac"), QStringLiteral("computer")},
        {QStringLiteral("managed by macOS"), QStringLiteral("managed by the system")},
        {QStringLiteral("macOS would not let"), QStringLiteral("Linux would not let")},
        {QStringLiteral("System Settings"), QStringLiteral("the desktop's Settings")},
        {QStringLiteral("Finder window"), QStringLiteral("file manager window")},
        {QStringLiteral("Finder tag"), QStringLiteral("file tag")},
        {QStringLiteral("Finder"), QStringLiteral("the file manager")},
        {QStringLiteral("Apps and Dock"), QStringLiteral("Apps and Task Bar")},
        {QStringLiteral("Dock"), QStringLiteral("task bar")},
        {QStringLiteral("Menu Bar"), QStringLiteral("Tray")},
        {QStringLiteral("menu bar"), QStringLiteral("tray")},
        {QStringLiteral("protected by macOS"), QStringLiteral("protected by the system")},
        {QStringLiteral("macOS hides icons"), QStringLiteral("the desktop hides icons")},
        {QStringLiteral("in Terminal"), QStringLiteral("in a terminal")},
        {QStringLiteral("App Store"), QStringLiteral("Software Centre")},
        {QStringLiteral("macOS could not"), QStringLiteral("the system could not")},
        {QStringLiteral("macOS did not allow"), QStringLiteral("the desktop did not allow")},
        {QStringLiteral("Core Audio refused"), QStringLiteral("the sound server refused")},
        {QStringLiteral("Docker Desktop, OrbStack, Colima and Homebrew's docker"),
         QStringLiteral("docker in /usr/bin, /usr/local/bin, /snap/bin, ~/.docker/bin and Linuxbrew")},
        {QStringLiteral("Core Image did not make a code"), QStringLiteral("The QR encoder did not make a code")},
    };
    return replacements;
}

QString PlatformWording::text(const QString& text)
{
    QString result = text;
    for (const Replacement& replacement : table()) {
        qsizetype at = findWords(result, replacement.macOS, 0);
        while (at >= 0) {
            const bool capital = result.at(at).isUpper() && startsSentence(result, at);
            const QString words = withSentenceCase(replacement.linux, capital);
            result.replace(at, replacement.macOS.size(), words);
            at = findWords(result, replacement.macOS, at + words.size());
        }
    }
    return result;
}

QString PlatformWording::address(const QString& address)
{
    return address.startsWith(QLatin1String("x-apple.")) ? QString() : address;
}

} // namespace Base
