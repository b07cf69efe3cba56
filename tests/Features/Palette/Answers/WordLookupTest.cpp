#include "Features/Palette/Answers/WordLookup.h"

#include "Platform/Fake/FakeBackends.h"
#include "Platform/Text/SpellChecker.h"
#include "Platform/Text/WordDictionary.h"

#include <QThreadPool>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

using Features::Palette::WordLookup;
using LookupKind = WordLookup::Request::Kind;

TEST(WordLookup, ParsesDefineAndSpellWithTheirSpace)
{
    const struct {
        const char* text;
        std::optional<WordLookup::Request> request;
    } cases[] = {
        {"define serendipity", WordLookup::Request{LookupKind::define, QStringLiteral("serendipity")}},
        {"  Define   Serendipity  ", WordLookup::Request{LookupKind::define, QStringLiteral("Serendipity")}},
        {"DEFINE ice cream", WordLookup::Request{LookupKind::define, QStringLiteral("ice cream")}},
        {"spell recieve", WordLookup::Request{LookupKind::spell, QStringLiteral("recieve")}},
        {"SPELL\t recieve", std::nullopt},
        {"define", std::nullopt},
        {"define ", std::nullopt},
        {"define \t ", std::nullopt},
        {"definer x", std::nullopt},
        {"spell", std::nullopt},
        {"recieve", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WordLookup::parse(QString::fromUtf8(c.text)), c.request) << c.text;
}

namespace {

// Holds every lookup until the test lets it go.
class HeldDictionary : public Platform::WordDictionary, public Platform::SpellChecker {
public:
    std::optional<QString> definition(const QString& word) override
    {
        std::unique_lock lock(m_lock);
        m_released.wait(lock, [this] { return m_open; });
        m_words.append(word);
        m_done.notify_all();
        return std::nullopt;
    }
    std::optional<QStringList> corrections(const QString&) override { return std::nullopt; }

    void release()
    {
        const std::lock_guard guard(m_lock);
        m_open = true;
        m_released.notify_all();
    }
    QStringList wordsOnceLookedUp()
    {
        std::unique_lock lock(m_lock);
        m_done.wait(lock, [this] { return !m_words.isEmpty(); });
        return m_words;
    }
    QStringList wordsSoFar()
    {
        const std::lock_guard guard(m_lock);
        return m_words;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_released;
    std::condition_variable m_done;
    bool m_open = false;
    QStringList m_words;
};

} // namespace

TEST(WordLookup, PrewarmReturnsBeforeItsLookupRuns)
{
    HeldDictionary held;
    WordLookup::prewarm(held);
    EXPECT_TRUE(held.wordsSoFar().isEmpty());
    held.release();
    EXPECT_EQ(held.wordsOnceLookedUp(), QStringList{QStringLiteral("word")});
    QThreadPool::globalInstance()->waitForDone();
}
