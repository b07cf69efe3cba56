#include "Features/Input/Sources/InputSource.h"

namespace Features::Input {

namespace {

// Where the letters of a label come from: an X layout's own name and variant
// tell "English (US)" from "English (UK)" where the names would not.
QString inputSourceLetterSource(const InputSource& source)
{
    static const QString layoutPrefix = QStringLiteral("xkb:");
    return source.id.startsWith(layoutPrefix) ? source.id.mid(layoutPrefix.size()) : source.name;
}

} // namespace

QString InputSource::primaryLanguage(const QString& tag)
{
    const QStringList pieces = tag.split(QLatin1Char('-'), Qt::SkipEmptyParts);
    return (pieces.isEmpty() ? tag : pieces.first()).toLower();
}

QString InputSource::abbreviation(const InputSource& source, const QList<InputSource>& sources)
{
    if (!source.languages.isEmpty()) {
        const QString language = primaryLanguage(source.languages.first());
        if (!language.isEmpty()) {
            qsizetype sharing = 0;
            for (const InputSource& other : sources)
                if (!other.languages.isEmpty() && primaryLanguage(other.languages.first()) == language)
                    ++sharing;
            if (sharing < 2)
                return language.toUpper();
        }
    }
    QString letters;
    int taken = 0;
    for (const char32_t character : inputSourceLetterSource(source).toUcs4()) {
        if (!QChar::isLetterOrNumber(character))
            continue;
        letters.append(QString::fromUcs4(&character, 1));
        if (++taken == 3)
            break;
    }
    return letters.toUpper();
}

} // namespace Features::Input
