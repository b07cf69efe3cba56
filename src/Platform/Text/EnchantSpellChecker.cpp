#include "Platform/Text/EnchantSpellChecker.h"

#include <enchant.h>

namespace Platform::Linux {

struct EnchantSpellChecker::Session {
    EnchantBroker* broker = nullptr;
    EnchantDict* dictionary = nullptr;

    ~Session()
    {
        if (dictionary)
            enchant_broker_free_dict(broker, dictionary);
        if (broker)
            enchant_broker_free(broker);
    }
};

namespace {

// The words of a text: runs of letters, marks and apostrophes.
QStringList enchantCheckedWords(const QString& text)
{
    QStringList words;
    QString word;
    for (const QChar c : text) {
        if (c.isLetter() || c.isMark() || c == QLatin1Char('\'') || c == QChar(0x2019)) {
            word.append(c);
        } else if (!word.isEmpty()) {
            words.append(word);
            word.clear();
        }
    }
    if (!word.isEmpty())
        words.append(word);
    return words;
}

} // namespace

EnchantSpellChecker::EnchantSpellChecker(QString language)
    : m_language(std::move(language))
{
}

EnchantSpellChecker::~EnchantSpellChecker() = default;

QStringList EnchantSpellChecker::languageTags(const QString& language)
{
    const QString name = language.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    if (name.isEmpty() || name == QLatin1String("C") || name == QLatin1String("POSIX"))
        return {QStringLiteral("en_US")};
    QStringList tags{name};
    const QString base = name.section(QLatin1Char('_'), 0, 0);
    if (base != name)
        tags.append(base);
    return tags;
}

EnchantSpellChecker::Session* EnchantSpellChecker::openSession()
{
    if (m_opened)
        return m_session.get();
    m_opened = true;
    auto session = std::make_unique<Session>();
    session->broker = enchant_broker_init();
    if (!session->broker)
        return nullptr;
    for (const QString& tag : languageTags(m_language)) {
        const QByteArray tagBytes = tag.toUtf8();
        if (enchant_broker_dict_exists(session->broker, tagBytes.constData())) {
            session->dictionary = enchant_broker_request_dict(session->broker, tagBytes.constData());
            if (session->dictionary)
                break;
        }
    }
    if (!session->dictionary)
        return nullptr;
    m_session = std::move(session);
    return m_session.get();
}

std::optional<QStringList> EnchantSpellChecker::corrections(const QString& text)
{
    const std::lock_guard guard(m_lock);
    Session* session = openSession();
    if (!session)
        return std::nullopt;
    bool misspelled = false;
    for (const QString& word : enchantCheckedWords(text)) {
        const QByteArray bytes = word.toUtf8();
        if (enchant_dict_check(session->dictionary, bytes.constData(), bytes.size()) > 0) {
            misspelled = true;
            break;
        }
    }
    if (!misspelled)
        return std::nullopt;
    const QByteArray whole = text.toUtf8();
    size_t count = 0;
    char** guesses = enchant_dict_suggest(session->dictionary, whole.constData(), whole.size(), &count);
    QStringList result;
    for (size_t i = 0; guesses && i < count; ++i)
        result.append(QString::fromUtf8(guesses[i]));
    if (guesses)
        enchant_dict_free_string_list(session->dictionary, guesses);
    return result;
}

} // namespace Platform::Linux
