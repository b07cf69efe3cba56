#include "Features/Scratchpad/ScratchNote.h"

#include "Core/Settings/JsonRecords.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QTimeZone>

using Features::Scratchpad::ScratchNote;

namespace {

ScratchNote noteWithText(const QString& text)
{
    return ScratchNote{QUuid::createUuid(), text, QDateTime::fromSecsSinceEpoch(1'700'000'000, QTimeZone::utc())};
}

} // namespace

TEST(ScratchNote, TitleIsTheFirstLineThatSaysSomethingWithoutItsMarks)
{
    const struct {
        QString text;
        QString title;
    } cases[] = {
        {QStringLiteral("# Shopping list\n- milk"), QStringLiteral("Shopping list")},
        {QStringLiteral("\n\n  > quoted"), QStringLiteral("quoted")},
        {QStringLiteral("---\nReal title"), QStringLiteral("Untitled")},
        {QStringLiteral("1. item"), QStringLiteral("1. item")},
        {QStringLiteral("**bold**"), QStringLiteral("bold**")},
        {QString(50, u'x'), QString(40, u'x')},
        {QStringLiteral("  \n\t\r\n \u00a0 "), QStringLiteral("Untitled")},
        {QString(), QStringLiteral("Untitled")},
        // Every line break counts, a carriage return with its line feed once.
        {QStringLiteral(" \r\nsecond"), QStringLiteral("second")},
        {QStringLiteral("\u2028\u2029\u0085\v\fsixth"), QStringLiteral("sixth")},
        {QStringLiteral("\u00a0\tNo-break\u2003 "), QStringLiteral("No-break")},
        // Forty characters as a reader counts them, not UTF-16 units.
        {QString(39, u'a') + QStringLiteral("e\u0301\U0001F600"), QString(39, u'a') + QStringLiteral("e\u0301")},
    };
    for (const auto& example : cases)
        EXPECT_EQ(noteWithText(example.text).title(), example.title) << example.text.toStdString();
}

TEST(ScratchNote, ExportProposesTheTitleWithoutSlashes)
{
    EXPECT_EQ(noteWithText(QStringLiteral("a/b\nmore")).exportFileName(), QStringLiteral("a-b.md"));
    EXPECT_EQ(noteWithText(QString()).exportFileName(), QStringLiteral("Untitled.md"));
}

TEST(ScratchNote, JsonHoldsAnUpperCaseIdAndSecondsSince2001)
{
    const ScratchNote note{QUuid(QStringLiteral("1b4e28ba-2fa1-11d2-883f-0016d3cca427")), QStringLiteral("hi"),
                           QDateTime(QDate(2001, 1, 1), QTime(0, 0, 1, 500), QTimeZone::utc())};
    EXPECT_EQ(Core::JsonRecords::encode(note),
              QByteArray(R"({"id":"1B4E28BA-2FA1-11D2-883F-0016D3CCA427","modified":1.5,"text":"hi"})"));
    EXPECT_EQ(ScratchNote::fromJson(note.toJson()), note);
    // Either case reads.
    const auto lower = Core::JsonRecords::decode<ScratchNote>(
        R"({"id":"1b4e28ba-2fa1-11d2-883f-0016d3cca427","modified":1.5,"text":"hi"})");
    EXPECT_EQ(lower, note);
}

TEST(ScratchNote, AMissingOrWrongMemberOrADateOutOfRangeIsUnreadable)
{
    const QByteArray unreadable[] = {
        R"({"id":"1B4E28BA-2FA1-11D2-883F-0016D3CCA427","text":"x"})",
        R"({"id":"1B4E28BA-2FA1-11D2-883F-0016D3CCA427","modified":"2024-01-01","text":"x"})",
        R"({"id":"1B4E28BA-2FA1-11D2-883F-0016D3CCA427","modified":1e300,"text":"x"})",
        R"({"id":"1B4E28BA-2FA1-11D2-883F-0016D3CCA427","modified":-1e300,"text":"x"})",
        R"({"id":"1B4E28BA-2FA1-11D2-883F-0016D3CCA427","modified":1,"text":5})",
        R"({"id":"not a uuid","modified":1,"text":"x"})",
        R"({"id":"{1B4E28BA-2FA1-11D2-883F-0016D3CCA427}","modified":1,"text":"x"})",
        R"({"modified":1,"text":"x"})",
    };
    for (const QByteArray& bytes : unreadable)
        EXPECT_EQ(Core::JsonRecords::decode<ScratchNote>(bytes), std::nullopt) << bytes.constData();
}
