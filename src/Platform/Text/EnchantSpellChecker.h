#pragma once

#include "Platform/Text/SpellChecker.h"

#include <memory>
#include <mutex>

namespace Platform::Linux {

// Enchant 2 over whichever spelling dictionary is installed for the
// language. The dictionary is opened on first use; one lock guards it,
// since Enchant's dictionaries are not safe across threads.
class EnchantSpellChecker : public SpellChecker {
public:
    // A locale name ("de_DE"); "C" and "POSIX" check English.
    explicit EnchantSpellChecker(QString language);
    ~EnchantSpellChecker() override;

    std::optional<QStringList> corrections(const QString& text) override;

    // The dictionary tags tried in order for a locale name.
    static QStringList languageTags(const QString& language);

private:
    struct Session;
    Session* openSession();

    QString m_language;
    std::mutex m_lock;
    std::unique_ptr<Session> m_session;
    bool m_opened = false;
};

} // namespace Platform::Linux
