#include "Features/Palette/Rows/Typed/WordWarmUp.h"

#include "Platform/Text/SpellChecker.h"
#include "Platform/Text/WordDictionary.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// Holds every lookup inside until the test lets it go.
class HeldWords : public Platform::WordDictionary, public Platform::SpellChecker {
public:
    std::optional<QString> definition(const QString& word) override
    {
        lookUp(QStringLiteral("define ") + word);
        return std::nullopt;
    }
    std::optional<QStringList> corrections(const QString& text) override
    {
        lookUp(QStringLiteral("spell ") + text);
        return std::nullopt;
    }

    void release()
    {
        const std::lock_guard guard(m_lock);
        m_open = true;
        m_changed.notify_all();
    }
    void waitUntilInside()
    {
        std::unique_lock lock(m_lock);
        m_changed.wait(lock, [this] { return m_inside; });
    }
    QStringList lookedUp()
    {
        const std::lock_guard guard(m_lock);
        return m_words;
    }

private:
    void lookUp(const QString& request)
    {
        std::unique_lock lock(m_lock);
        m_inside = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_open; });
        m_words.append(request);
    }

    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_open = false;
    bool m_inside = false;
    QStringList m_words;
};

} // namespace

// Dropped with a word inside the spell checker, as a quit right after the
// palette's first opening drops it, it waits for the word before the
// backends it looks up in can go.
TEST(WordWarmUp, LooksUpOffTheCallerAndIsWaitedForWhenDropped)
{
    const struct {
        const char* name;
        void (Features::Palette::WordWarmUp::*warm)();
        const char* request;
    } cases[] = {
        {"the dictionary", &Features::Palette::WordWarmUp::warmDictionary, "define word"},
        {"the spell checker", &Features::Palette::WordWarmUp::warmSpelling, "spell word"},
    };
    for (const auto& c : cases) {
        HeldWords held;
        std::thread releaser;
        {
            Features::Palette::WordWarmUp warmUp(held, held);
            // Returns while the word is held: off the caller.
            (warmUp.*c.warm)();
            held.waitUntilInside();
            releaser = std::thread([&held] { held.release(); });
        }
        EXPECT_EQ(held.lookedUp(), QStringList{QString::fromLatin1(c.request)}) << c.name << ": dropping waited";
        releaser.join();
    }
}
