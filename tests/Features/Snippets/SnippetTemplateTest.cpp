#include "Features/Snippets/SnippetTemplate.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

using Features::Snippets::SnippetTemplate;

namespace {

using SnippetFilled = SnippetTemplate::Filled;

// 15 December 2026, 14:05:09 in London (UTC in winter).
const QDateTime templateMoment = QDateTime(QDate(2026, 12, 15), QTime(14, 5, 9), QTimeZone::utc());
const QTimeZone templateLondon("Europe/London");
const QLocale templateBritish(QLocale::English, QLocale::UnitedKingdom);

SnippetFilled fillInBritain(const QString& text, const SnippetTemplate::ClipboardProvider& clipboard = {})
{
    return SnippetTemplate::fill(text, templateMoment, templateBritish, templateLondon, clipboard);
}

struct SnippetTemplateCase {
    const char* what;
    QString text;
    SnippetFilled filled;
};

} // namespace

TEST(SnippetTemplate, FillsPlaceholdersAndLeavesTheRestAsWritten)
{
    const SnippetTemplateCase cases[] = {
        {"no brace at all, even with a closing one", QStringLiteral("a } b"), {QStringLiteral("a } b"), 0}},
        {"unknown name", QStringLiteral("Hello {name}"), {QStringLiteral("Hello {name}"), 0}},
        {"names are exact", QStringLiteral("{Date} { date }"), {QStringLiteral("{Date} { date }"), 0}},
        {"empty name", QStringLiteral("{}"), {QStringLiteral("{}"), 0}},
        {"empty pattern", QStringLiteral("{date:}"), {QStringLiteral("{date:}"), 0}},
        {"unclosed brace keeps the rest", QStringLiteral("Price {date and {time}"), {QStringLiteral("Price {date and {time}"), 0}},
        {"a stray brace swallows the placeholder", QStringLiteral("a { b {date}"), {QStringLiteral("a { b {date}"), 0}},
        {"medium date", QStringLiteral("{date}"), {QStringLiteral("15 Dec 2026"), 0}},
        {"short time", QStringLiteral("{time}"), {QStringLiteral("14:05"), 0}},
        {"date and time", QStringLiteral("{datetime}"), {QStringLiteral("15 Dec 2026, 14:05"), 0}},
        {"ISO date", QStringLiteral("on {isodate}."), {QStringLiteral("on 2026-12-15."), 0}},
        {"pattern: weekday", QStringLiteral("{date:EEEE}"), {QStringLiteral("Tuesday"), 0}},
        {"pattern with spaces and quotes", QStringLiteral("{date:yyyy 'week' w}"), {QStringLiteral("2026 week 51"), 0}},
        {"cursor", QStringLiteral("Dear {cursor}, with regards"), {QStringLiteral("Dear , with regards"), 14}},
        {"cursor at the end", QStringLiteral("Dear {cursor}"), {QStringLiteral("Dear "), 0}},
        {"only the first cursor counts", QStringLiteral("a{cursor}b{cursor}c"), {QStringLiteral("ab{cursor}c"), 10}},
        {"after the cursor counts characters", QStringLiteral("{cursor}e\u0301\U0001F600"), {QStringLiteral("e\u0301\U0001F600"), 2}},
        {"a filled date after the cursor counts", QStringLiteral("{cursor} {isodate}"), {QStringLiteral(" 2026-12-15"), 11}},
    };
    for (const SnippetTemplateCase& c : cases)
        EXPECT_EQ(fillInBritain(c.text), c.filled) << c.what;
}

TEST(SnippetTemplate, DatesFollowTheLocaleAndZone)
{
    const QTimeZone newYork("America/New_York");
    const QTimeZone tokyo("Asia/Tokyo");
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(SnippetTemplate::fill(QStringLiteral("{time}"), templateMoment, templateBritish, newYork, {}).text, QStringLiteral("09:05"));
    // Past midnight in Tokyo: the date moves too, the ISO one included.
    const QDateTime late = templateMoment.addSecs(11 * 3600);
    EXPECT_EQ(SnippetTemplate::fill(QStringLiteral("{isodate}"), late, templateBritish, tokyo, {}).text, QStringLiteral("2026-12-16"));
    EXPECT_EQ(SnippetTemplate::fill(QStringLiteral("{isodate}"), late, templateBritish, templateLondon, {}).text, QStringLiteral("2026-12-16"));
    EXPECT_EQ(SnippetTemplate::fill(QStringLiteral("{isodate}"), templateMoment, german, newYork, {}).text, QStringLiteral("2026-12-15"));
    EXPECT_EQ(SnippetTemplate::fill(QStringLiteral("{date}"), templateMoment, german, templateLondon, {}).text, QStringLiteral("15.12.2026"));
    EXPECT_EQ(SnippetTemplate::fill(QStringLiteral("{date:EEEE}"), templateMoment, german, templateLondon, {}).text, QStringLiteral("Dienstag"));
    // A zone known only by its offset is that far from UTC, not UTC.
    const QDateTime beforeMidnight(QDate(2026, 12, 15), QTime(23, 30), QTimeZone::utc());
    const QTimeZone twoAhead(2 * 3600);
    EXPECT_EQ(SnippetTemplate::fill(QStringLiteral("{isodate}"), beforeMidnight, templateBritish, twoAhead, {}).text, QStringLiteral("2026-12-16"));
    EXPECT_EQ(SnippetTemplate::fill(QStringLiteral("{date:HH:mm}"), beforeMidnight, templateBritish, twoAhead, {}).text, QStringLiteral("01:30"));
    EXPECT_EQ(SnippetTemplate::fill(QStringLiteral("{date:HH:mm}"), beforeMidnight, templateBritish, QTimeZone(-5 * 3600 - 1800), {}).text,
              QStringLiteral("18:00"));
    // UTS #35 letters, not Qt's: "MMMM" is the month's name in both, "ddd" is not a weekday here.
    EXPECT_EQ(fillInBritain(QStringLiteral("{date:MMMM ddd}")).text, QStringLiteral("December 015"));
}

TEST(SnippetTemplate, TheClipboardIsAskedOncePerPlaceholder)
{
    int asked = 0;
    const SnippetTemplate::ClipboardProvider clipboard = [&asked]() -> std::optional<QString> {
        ++asked;
        return QStringLiteral("copy %1 {date}").arg(asked);
    };
    // What the clipboard gives is typed as it stands, braces and all.
    EXPECT_EQ(fillInBritain(QStringLiteral("{clipboard}/{clipboard}"), clipboard).text,
              QStringLiteral("copy 1 {date}/copy 2 {date}"));
    EXPECT_EQ(asked, 2);
    fillInBritain(QStringLiteral("{date} {cursor} {nothing}"), clipboard);
    EXPECT_EQ(asked, 2);
    // No text on the clipboard (an image) types nothing, not the placeholder.
    EXPECT_EQ(fillInBritain(QStringLiteral("[{clipboard}]"), [] { return std::optional<QString>(); }).text, QStringLiteral("[]"));
}
