#include "Core/Settings/JsonRecords.h"

#include <gtest/gtest.h>

namespace {

// A record read from an object, and one read from any value.
struct NamedRecord {
    QString name;
    static std::optional<NamedRecord> fromJson(const QJsonObject& object)
    {
        const QJsonValue name = object.value(QStringLiteral("name"));
        return name.isString() ? std::optional(NamedRecord{name.toString()}) : std::nullopt;
    }
    QString text() const { return name; }
};

struct CountRecord {
    int count = 0;
    static std::optional<CountRecord> fromJson(const QJsonValue& value)
    {
        return value.isDouble() ? std::optional(CountRecord{value.toInt()}) : std::nullopt;
    }
    QString text() const { return QString::number(count); }
};

template <typename Record> QString decodedAs(const QByteArray& bytes)
{
    const Base::Result<QList<Record>> records = Core::JsonRecords::decodeList<Record>(bytes);
    if (!records)
        return records.error();
    QStringList texts;
    for (const Record& record : *records)
        texts.append(record.text());
    return QStringLiteral("read: ") + texts.join(u',');
}

} // namespace

// A stored list is read whole or not at all, and the sentence says why not.
TEST(JsonRecords, AListIsReadWholeOrTheSentenceSaysWhyNot)
{
    struct Case {
        QByteArray stored;
        QString named;
        QString counted;
    };
    const Case cases[] = {
        {R"([{"name":"a"},{"name":"b"}])", "read: a,b", "Entry 1 cannot be read."},
        {"[1, 2]", "Entry 1 cannot be read.", "read: 1,2"},
        {"[]", "read: ", "read: "},
        {R"([{"name":"a"},{"nom":"b"}])", "Entry 2 cannot be read.", "Entry 1 cannot be read."},
        {R"([{"name":"a"}, "a"])", "Entry 2 cannot be read.", "Entry 1 cannot be read."},
        {R"({"name":"a"})", "The text does not hold a list.", "The text does not hold a list."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.constData());
        EXPECT_EQ(decodedAs<NamedRecord>(c.stored), c.named);
        EXPECT_EQ(decodedAs<CountRecord>(c.stored), c.counted);
    }
    EXPECT_TRUE(decodedAs<NamedRecord>("[{").startsWith(QStringLiteral("The text is not JSON: "))) << qPrintable(decodedAs<NamedRecord>("[{"));
}
