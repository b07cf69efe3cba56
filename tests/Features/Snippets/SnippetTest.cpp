#include "Features/Snippets/Snippet.h"
#include "Features/Snippets/SnippetMatcher.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include <optional>

using Features::Snippets::Snippet;
using Features::Snippets::SnippetMatcher;

namespace {

Snippet switchedOnSnippet(const QString& trigger, const QString& expansion = QStringLiteral("text"))
{
    return Snippet{QUuid::createUuid(), trigger, expansion, true};
}

struct ProblemCase {
    const char* what;
    QString trigger;
    QString expansion;
    std::optional<QString> problem;
};

const QString triggerTooShort = QStringLiteral("Triggers are at least 2 characters");
const QString triggerTooLong = QStringLiteral("Triggers are at most 32 characters");
const QString triggerHasSpaces = QStringLiteral("Triggers cannot contain spaces");
const QString triggerNotPlain = QStringLiteral("Triggers use plain characters, not emoji or composed accents");

} // namespace

TEST(Snippet, RulesApplyInOrderWithTheirSentences)
{
    const QString text = QStringLiteral("Best regards");
    const ProblemCase cases[] = {
        {"empty trigger and expansion: the trigger comes first", {}, {}, QStringLiteral("Needs a trigger")},
        {"one character", QStringLiteral(";"), text, triggerTooShort},
        {"one emoji: length before plainness", QStringLiteral("\U0001F600"), text, triggerTooShort},
        {"e with a combining accent is one character", QStringLiteral("e\u0301"), text, triggerTooShort},
        {"32 characters", QString(32, u'a'), text, std::nullopt},
        {"33 characters", QString(33, u'a'), text, triggerTooLong},
        {"33 characters with a space: length first", QString(32, u'a') + u' ', text, triggerTooLong},
        {"a space", QStringLiteral(";a b"), text, triggerHasSpaces},
        {"a tab", QStringLiteral(";a\tb"), text, triggerHasSpaces},
        {"a line break", QStringLiteral(";a\nb"), text, triggerHasSpaces},
        {"a no-break space", QStringLiteral(";a\u00A0b"), text, triggerHasSpaces},
        {"an ideographic space", QStringLiteral(";a\u3000b"), text, triggerHasSpaces},
        {"precomposed accent", QStringLiteral("x\u00E9"), text, std::nullopt},
        {"combining accent", QStringLiteral("xe\u0301"), text, triggerNotPlain},
        {"emoji", QStringLiteral(";\U0001F600"), text, triggerNotPlain},
        {"flag", QStringLiteral(";\U0001F1EC\U0001F1E7"), text, triggerNotPlain},
        {"valid trigger, empty expansion", QStringLiteral(";sig"), {}, QStringLiteral("Needs something to expand to")},
        {"an expansion of triggerHasSpaces counts", QStringLiteral(";sig"), QStringLiteral("   "), std::nullopt},
        {"symbols, digits and capitals", QStringLiteral("#A1;?"), text, std::nullopt},
    };
    for (const ProblemCase& c : cases) {
        const Snippet snippet{QUuid::createUuid(), c.trigger, c.expansion, false};
        EXPECT_EQ(snippet.problem(), c.problem) << c.what;
        EXPECT_FALSE(snippet.isCandidate()) << c.what << ": switched off";
        const Snippet switchedOn{snippet.id, c.trigger, c.expansion, true};
        EXPECT_EQ(switchedOn.isCandidate(), !c.problem) << c.what;
    }
}

TEST(Snippet, ABlankSnippetIsNewSwitchedOffAndEmpty)
{
    const Snippet first = Snippet::blank();
    EXPECT_FALSE(first.id.isNull());
    EXPECT_NE(first.id, Snippet::blank().id);
    EXPECT_TRUE(first.trigger.isEmpty());
    EXPECT_TRUE(first.expansion.isEmpty());
    EXPECT_FALSE(first.isEnabled);
}

TEST(Snippet, JsonRoundTripsWithAnUpperCaseId)
{
    const Snippet snippet{QUuid::createUuid(), QStringLiteral(";d"), QStringLiteral("{date} \"quoted\"\n"), true};
    const QJsonObject object = snippet.toJson();
    EXPECT_EQ(object.value(QLatin1String("id")).toString(), snippet.id.toString(QUuid::WithoutBraces).toUpper());
    EXPECT_EQ(object.size(), 4);
    EXPECT_EQ(Snippet::fromJson(object), snippet);
}

TEST(Snippet, JsonWithAMissingOrMistypedKeyIsRefused)
{
    const char* const objects[] = {
        R"({"id":"1B4E28BA-2FA1-11D2-883F-0016D3CCA427","trigger":";a","expansion":"x"})",
        R"({"id":"1B4E28BA-2FA1-11D2-883F-0016D3CCA427","trigger":";a","expansion":"x","isEnabled":1})",
        R"({"id":"1B4E28BA-2FA1-11D2-883F-0016D3CCA427","trigger":7,"expansion":"x","isEnabled":true})",
        R"({"id":"{1B4E28BA-2FA1-11D2-883F-0016D3CCA427}","trigger":";a","expansion":"x","isEnabled":true})",
        R"({"id":"not-a-uuid-at-all-but-36-characters","trigger":";a","expansion":"x","isEnabled":true})",
        R"({"trigger":";a","expansion":"x","isEnabled":true})",
        R"(["1B4E28BA-2FA1-11D2-883F-0016D3CCA427"])",
    };
    for (const char* text : objects) {
        const QJsonDocument document = QJsonDocument::fromJson(text);
        const QJsonValue value = document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
        EXPECT_FALSE(Snippet::fromJson(value)) << text;
    }
    const auto lowerCase = Snippet::fromJson(QJsonDocument::fromJson(
        R"({"isEnabled":false,"expansion":"x","trigger":";a","id":"1b4e28ba-2fa1-11d2-883f-0016d3cca427"})").object());
    ASSERT_TRUE(lowerCase);
    EXPECT_EQ(lowerCase->id, QUuid::fromString(QStringLiteral("1B4E28BA-2FA1-11D2-883F-0016D3CCA427")));
}

TEST(SnippetClash, SentencesNameTheOtherTrigger)
{
    struct ClashCase {
        const char* what;
        QString trigger;
        QStringList others;
        std::optional<QString> clash;
    };
    const ClashCase cases[] = {
        {"same trigger", QStringLiteral(";sig"), {QStringLiteral(";sig")}, QStringLiteral("Another snippet already uses ;sig")},
        {"the other is longer", QStringLiteral(";ad"), {QStringLiteral(";add")},
         QStringLiteral(";add starts with this, so this would always fire first")},
        {"this is longer", QStringLiteral(";add"), {QStringLiteral(";ad")},
         QStringLiteral("This starts with ;ad, which would always fire first")},
        {"first in list order wins", QStringLiteral(";xyz"), {QStringLiteral(";x"), QStringLiteral(";xy")},
         QStringLiteral("This starts with ;x, which would always fire first")},
        {"case-sensitive", QStringLiteral(";a1"), {QStringLiteral(";A1")}, std::nullopt},
        {"ends alike only", QStringLiteral("bad"), {QStringLiteral("ad")}, std::nullopt},
        {"empty others are passed over", QStringLiteral(";a"), {QString()}, std::nullopt},
        {"canonically equal spellings", QStringLiteral("x\u00E9"), {QStringLiteral("xe\u0301")},
         QStringLiteral("Another snippet already uses xe\u0301")},
        {"an accented letter does not begin with its base letter", QStringLiteral(";e"), {QStringLiteral(";e\u0301x")},
         std::nullopt},
        {"nor when no precomposed form exists", QStringLiteral(";q"), {QStringLiteral(";q\u0301x")}, std::nullopt},
    };
    for (const ClashCase& c : cases) {
        QList<Snippet> others;
        for (const QString& trigger : c.others)
            others.append(switchedOnSnippet(trigger));
        EXPECT_EQ(SnippetMatcher::prefixConflict(switchedOnSnippet(c.trigger), others), c.clash) << c.what;
    }
}

TEST(SnippetClash, TheSnippetItselfAndEmptyTriggersNeverClash)
{
    const Snippet self = switchedOnSnippet(QStringLiteral(";sig"));
    EXPECT_FALSE(SnippetMatcher::prefixConflict(self, {self}));
    EXPECT_FALSE(SnippetMatcher::prefixConflict(Snippet{QUuid::createUuid(), {}, QStringLiteral("x"), true},
                                                {switchedOnSnippet(QStringLiteral(";a"))}));
    // Whether the other is switched on is the caller's business.
    Snippet off = switchedOnSnippet(QStringLiteral(";sig"));
    off.isEnabled = false;
    EXPECT_TRUE(SnippetMatcher::prefixConflict(self, {self, off}));
}
