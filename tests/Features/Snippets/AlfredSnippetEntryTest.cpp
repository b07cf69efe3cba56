#include "Features/Snippets/AlfredCollectionSettings.h"
#include "Features/Snippets/AlfredSnippetEntry.h"

#include <gtest/gtest.h>

#include <plist/plist.h>

#include <cstdlib>

using Features::Snippets::AlfredCollectionSettings;
using Features::Snippets::AlfredSnippetEntry;

namespace {

struct AlfredRecordCase {
    const char* json;
    std::optional<AlfredSnippetEntry> expected;
};

QByteArray binaryAlfredSettings(const char* prefix)
{
    plist_t dictionary = plist_new_dict();
    plist_dict_set_item(dictionary, "snippetkeywordprefix", plist_new_string(prefix));
    plist_dict_set_item(dictionary, "snippetkeywordsuffix", plist_new_uint(3));
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(dictionary, &bytes, &length);
    QByteArray result(bytes, qsizetype(length));
    free(bytes);
    plist_free(dictionary);
    return result;
}

} // namespace

TEST(AlfredSnippetEntry, ReadsTheRecordAndRejectsWhatIsNoRecord)
{
    const AlfredRecordCase cases[] = {
        {R"({"alfredsnippet":{"snippet":"Best, Ana","name":"Sign","keyword":"sig","uid":"x","dontautoexpand":false}})",
         AlfredSnippetEntry{"Sign", "sig", "Best, Ana", true}},
        {R"({"alfredsnippet":{"snippet":"x","dontautoexpand":true}})", AlfredSnippetEntry{"", "", "x", false}},
        {R"({"alfredsnippet":{"snippet":"x","name":7,"keyword":null,"dontautoexpand":"yes"}})",
         AlfredSnippetEntry{"", "", "x", true}},
        {R"({"alfredsnippet":{"name":"no text"}})", std::nullopt},
        {R"({"alfredsnippet":{"snippet":42}})", std::nullopt},
        {R"({"alfredsnippet":"x"})", std::nullopt},
        {R"({"snippet":"x"})", std::nullopt},
        {R"([{"alfredsnippet":{"snippet":"x"}}])", std::nullopt},
        {R"({"alfredsnippet":{"snippet":"x")", std::nullopt},
        {"", std::nullopt},
    };
    for (const AlfredRecordCase& example : cases)
        EXPECT_EQ(AlfredSnippetEntry::parse(example.json), example.expected) << example.json;
}

TEST(AlfredCollectionSettings, ReadsXmlAndBinaryListsAndNothingElse)
{
    const QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
<key>snippetkeywordprefix</key><string>,</string>
<key>snippetkeywordsuffix</key><string>.</string>
</dict></plist>)";
    EXPECT_EQ(AlfredCollectionSettings::parse(xml), (AlfredCollectionSettings{",", "."}));
    EXPECT_EQ(AlfredCollectionSettings::parse(binaryAlfredSettings(";")), (AlfredCollectionSettings{";", ""}));

    const QByteArray notSettings[] = {
        "",
        "not a property list",
        R"(<?xml version="1.0"?><plist version="1.0"><array><string>,</string></array></plist>)",
        R"(<?xml version="1.0"?><plist version="1.0"><dict><key>snippetkeywordprefix</key><string>,)",
        binaryAlfredSettings(",").left(20),
    };
    for (const QByteArray& bytes : notSettings)
        EXPECT_EQ(AlfredCollectionSettings::parse(bytes), std::nullopt) << bytes.toStdString();
}
