#pragma once

#include "Platform/Text/WordDictionary.h"

#include <QHash>
#include <QStringList>

#include <mutex>

namespace Platform::Fake {

// Knows the definitions a test gives it and records every word asked for.
class FakeWordDictionary : public WordDictionary {
public:
    std::optional<QString> definition(const QString& word) override;

    void setDefinition(const QString& word, const QString& definition);

private:
    mutable std::mutex m_lock;
    QHash<QString, QString> m_definitions;
    QStringList m_asked;
};

} // namespace Platform::Fake
