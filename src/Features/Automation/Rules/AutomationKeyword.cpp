#include "Features/Automation/Rules/AutomationKeyword.h"

#include "Base/Text/SpacesAndTabs.h"

namespace Features::Automation {

const QSet<QString>& AutomationKeyword::alwaysReserved()
{
    static const QSet<QString> words{
        QStringLiteral("qr"),        QStringLiteral("define"),   QStringLiteral("spell"),      QStringLiteral("docker"),
        QStringLiteral("open"),      QStringLiteral("find"),     QStringLiteral("in"),         QStringLiteral("tags"),
        QStringLiteral("tag"),       QStringLiteral("port"),     QStringLiteral("kill"),       QStringLiteral("uninstall"),
        QStringLiteral("ip"),        QStringLiteral("my"),       QStringLiteral("what"),       QStringLiteral("whats"),
        QStringLiteral("public"),    QStringLiteral("local"),    QStringLiteral("external"),   QStringLiteral("uuid"),
        QStringLiteral("now"),       QStringLiteral("sha256"),   QStringLiteral("sha1"),       QStringLiteral("md5"),
        QStringLiteral("emoji"),     QStringLiteral("emojis"),   QStringLiteral("captures"),   QStringLiteral("capture"),
        QStringLiteral("screenshots"), QStringLiteral("recordings"), QStringLiteral("wifi"),
    };
    return words;
}

std::function<QSet<QString>()>& AutomationKeyword::reservedProvider()
{
    // Settable by the palette's owner; empty until then.
    static std::function<QSet<QString>()> provider;
    return provider;
}

bool AutomationKeyword::isWellFormed(const QString& word)
{
    // Counted in scalars: anything outside ASCII is refused anyway.
    if (word.size() < shortest || word.size() > longest)
        return false;
    for (qsizetype index = 0; index < word.size(); ++index) {
        const char16_t c = word.at(index).unicode();
        const bool letter = c >= u'a' && c <= u'z';
        const bool digit = c >= u'0' && c <= u'9';
        if (!(letter || (index > 0 && digit)))
            return false;
    }
    return true;
}

std::optional<QString> AutomationKeyword::problem(const QString& word, const std::optional<QSet<QString>>& reserved)
{
    if (word.isEmpty())
        return QStringLiteral("Choose a keyword");
    if (!isWellFormed(word))
        return QStringLiteral("The keyword is one lowercase word of letters and digits, %1 to %2 long, starting with a letter")
            .arg(shortest)
            .arg(longest);
    bool taken = false;
    if (reserved) {
        taken = reserved->contains(word);
    } else {
        taken = alwaysReserved().contains(word);
        if (!taken && reservedProvider())
            taken = reservedProvider()().contains(word);
    }
    if (taken)
        return QStringLiteral("The Command Palette already uses \u201C") + word
               + QStringLiteral("\u201D, so choose another keyword");
    return std::nullopt;
}

std::optional<QString> AutomationKeyword::textAfter(const QString& keyword, const QString& query)
{
    const QString trimmed = Base::trimmedOfSpacesAndTabs(query);
    for (qsizetype index = 0; index < trimmed.size(); ++index) {
        if (!trimmed.at(index).isSpace())
            continue;
        if (trimmed.left(index).toLower() != keyword)
            return std::nullopt;
        return Base::trimmedOfSpacesAndTabs(trimmed.mid(index));
    }
    if (trimmed.toLower() == keyword)
        return QString();
    return std::nullopt;
}

} // namespace Features::Automation
