#include "Platform/Text/WordNetDictionary.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Platform::Linux::WordNetDictionary;

namespace {

// A stand-in for wn that shows the arguments it was given as its one sense
// and leaves a mark that it ran.
class RecordingWordNet {
public:
    RecordingWordNet()
    {
        QFile script(path());
        script.open(QIODevice::WriteOnly);
        script.write("#!/bin/sh\n"
                     "touch \"$(dirname \"$0\")/ran\"\n"
                     "printf 'Overview of noun %s\\n\\n1. %s -- ([%s] [%s] %s)\\n' \"$1\" \"$1\" \"$1\" \"$2\" \"$#\"\n"
                     "exit 1\n");
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QString path() const { return m_folder.filePath(QStringLiteral("wn")); }
    bool ran() const { return QFile::exists(m_folder.filePath(QStringLiteral("ran"))); }

private:
    QTemporaryDir m_folder;
};

} // namespace

TEST(WordNetDictionary, PassesTheWordAsOneArgumentBeforeTheOption)
{
    const RecordingWordNet wordNet;
    WordNetDictionary dictionary(wordNet.path());
    EXPECT_EQ(dictionary.definition(QStringLiteral("jack-o'-lantern")),
              QStringLiteral("noun\n1. [jack-o'-lantern] [-over] 2"));
    EXPECT_EQ(dictionary.definition(QStringLiteral("ice cream")), QStringLiteral("noun\n1. [ice cream] [-over] 2"));
}

TEST(WordNetDictionary, RunsNothingForAWordThatCouldBeAnOptionOrMore)
{
    const struct {
        const char* word;
        bool accepted;
    } cases[] = {
        {"serendipity", true}, {"Serendipity", true}, {"ice cream", true}, {"don't", true}, {"don’t", true},
        {"café", true}, {"jack-o'-lantern", true},
        {"", false}, {"-over", false}, {"-", false}, {" word", false}, {"word ", false}, {"word\n-over", false},
        {"a;b", false}, {"$(x)", false}, {"a/b", false}, {"word2", false}, {"*", false}, {"a\tb", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WordNetDictionary::isLookupWord(QString::fromUtf8(c.word)), c.accepted) << c.word;
    EXPECT_FALSE(WordNetDictionary::isLookupWord(QString(101, QLatin1Char('a'))));

    const RecordingWordNet wordNet;
    WordNetDictionary dictionary(wordNet.path());
    EXPECT_FALSE(dictionary.definition(QStringLiteral("-over")));
    EXPECT_FALSE(dictionary.definition(QStringLiteral("a;touch x")));
    EXPECT_FALSE(wordNet.ran());
}

TEST(WordNetDictionary, AMissingProgramGivesNoDefinition)
{
    const QTemporaryDir folder;
    WordNetDictionary dictionary(folder.filePath(QStringLiteral("wn")));
    EXPECT_FALSE(dictionary.definition(QStringLiteral("serendipity")));
}
