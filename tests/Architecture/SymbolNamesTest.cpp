#include "Architecture/SymbolNames.h"

#include <gtest/gtest.h>

using Architecture::SymbolNames;

namespace {

QStringList namesIn(const QMap<QString, QString>& sources)
{
    return SymbolNames::inSources(sources).names.keys();
}

} // namespace

// Each way the sources hand a symbol on is read; other strings are not.
TEST(SymbolNames, FindsEveryWayASymbolIsPassedAndNothingElse)
{
    const QMap<QString, QString> sources{
        {"Kit/Badge.h", R"(
            #pragma once
            // "comment.symbol" is no code
            struct Look { QColor symbol; QString title; };
            struct Entry { const char* id; const char* title; const char* symbol; int order = 0; };
            class Badge {
            public:
                Badge(const QString& title, const QString& symbol, int size = 12);
                void setSymbol(const QString& symbol);
                static QString kindSymbol(int kind);
                struct Texts { QString id; QString summary; QString symbol; bool shown = true; };
                static Control plain(Texts texts);
                QList<Entry> entries() const;
                std::function<void(const QString& text, const QString& symbol)> tell;
            private:
                QString m_symbol;
            };
        )"},
        {"Kit/Badge.cpp", R"(
            #include "Kit/Badge.h"
            Badge::Badge(const QString& title, const QString& symbol, int size) : m_symbol(symbol) {}
            QString Badge::kindSymbol(int kind)
            {
                switch (kind) {
                case 0: return QStringLiteral("returned.one");
                default: return big ? QStringLiteral("returned.two") : QLatin1String("returned.three");
                }
            }
            QList<Entry> Badge::entries() const
            {
                return {{"entry.id", "Title", "given.in.list"}, {"other.id", "Other", "given.too"}};
            }
        )"},
        {"Feature/View.cpp", R"(
            #include "Kit/Badge.h"
            static const Entry table[] = {{"table.id", "A Title", "table.symbol", 2}};
            void make()
            {
                auto* badge = new Badge(QStringLiteral("A title"), QStringLiteral("made.with.new"));
                badge->setSymbol(ready ? QStringLiteral("chosen.yes") : QStringLiteral("chosen.no"));
                icon = Symbols::icon(QStringLiteral("drawn.directly"));
                const QString symbol = QStringLiteral("assigned.local");
                row.symbol = QString::fromLatin1("assigned.member");
                Action action{.id = QStringLiteral("designated.id"), .symbol = QStringLiteral("designated.symbol")};
                Badge::plain({QStringLiteral("texts.id"), QStringLiteral("Summary"), QStringLiteral("texts.symbol")});
                const Entry one{"one.id", "One", "named.entry"};
                for (const Entry& each : {Entry{"loop.id", "Loop", "loop.symbol"}}) {}
                Look look{Qt::red, "look.title"};
                tell(QStringLiteral("Said"), QStringLiteral("told.symbol"));
                const auto verb = [](const char* title, const char* symbol) { return title; };
                verb("Verb", "lambda.symbol");
                settings.write(QStringLiteral("settings.key"), QStringLiteral("value.text"));
                open(QStringLiteral("window.id"));
                QStringList words{"key.word", "other.word"};
                badge->setSymbol(otherCall(QStringLiteral("inside.other.call")));
            }
        )"},
        // Not visible to View.cpp: its Badge is another.
        {"Other/Badge.h", R"(
            struct Row { QString symbol; };
            void show(int seconds, const QString& symbol);
        )"},
        {"Feature/Timer.cpp", R"(
            void tick() { show(QStringLiteral("not.visible"), 3); }
        )"},
    };
    const QStringList expected{"assigned.local", "assigned.member", "chosen.no", "chosen.yes", "designated.symbol",
                               "drawn.directly", "given.in.list", "given.too", "lambda.symbol", "loop.symbol",
                               "made.with.new", "named.entry", "returned.one", "returned.three", "returned.two",
                               "table.symbol", "texts.symbol", "told.symbol"};
    EXPECT_EQ(namesIn(sources), expected);
}

// A symbol drawn from a name that does not say it is one is named, so that
// no literal can reach Symbols unseen.
TEST(SymbolNames, NamesADrawingFromANameThatHidesTheSymbol)
{
    const SymbolNames::Found found = SymbolNames::inSources({{"View.cpp", R"(
        void paint(const QString& name, const Row& row)
        {
            a = Symbols::icon(name);
            b = Symbols::tinted(row.symbol, colour, 12);
            c = Symbols::icon(open ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"));
        }
    )"}});
    EXPECT_EQ(found.unnamedHandOvers, QStringList{"View.cpp:4"});
    EXPECT_EQ(found.names.keys(), (QStringList{"chevron.down", "chevron.right"}));
}
