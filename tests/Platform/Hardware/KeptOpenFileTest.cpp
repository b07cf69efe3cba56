#include "Platform/Hardware/KeptOpenFile.h"

#include "Support/FileTree.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

using Platform::Linux::KeptOpenFile;

namespace {

std::optional<QByteArray> keptText(const std::optional<QByteArrayView>& text)
{
    return text ? std::optional(text->toByteArray()) : std::nullopt;
}

// Rewrites a file the way an editor or a copy does: a new file renamed over it.
void replaceByRename(const FileTree& tree, const QString& relative, const QByteArray& contents)
{
    tree.write(relative + QStringLiteral(".new"), contents);
    QFile::remove(tree.filePath(relative));
    ASSERT_TRUE(QFile::rename(tree.filePath(relative + QStringLiteral(".new")), tree.filePath(relative)));
}

} // namespace

TEST(KeptOpenFile, ReadsTheWholeCurrentTextUpToItsCap)
{
    FileTree tree;
    tree.write(QStringLiteral("stat"), "first\n");
    KeptOpenFile file(tree.filePath(QStringLiteral("stat")));
    EXPECT_EQ(keptText(file.read()), QByteArray("first\n"));

    // Rewritten in place, longer than the first buffer, then shorter again.
    const QByteArray longText(20000, 'x');
    tree.write(QStringLiteral("stat"), longText);
    EXPECT_EQ(keptText(file.read()), longText);
    tree.write(QStringLiteral("stat"), "2\n");
    EXPECT_EQ(keptText(file.read()), QByteArray("2\n"));
    tree.write(QStringLiteral("stat"), "");
    EXPECT_EQ(keptText(file.read()), QByteArray());

    tree.write(QStringLiteral("big"), longText);
    KeptOpenFile capped(tree.filePath(QStringLiteral("big")), 5000);
    EXPECT_EQ(keptText(capped.read()), longText.left(5000));
}

TEST(KeptOpenFile, AFileRemovedReadsAbsentAndIsFoundAgainOnceBack)
{
    FileTree tree;
    tree.write(QStringLiteral("rx_bytes"), "1\n");
    KeptOpenFile file(tree.filePath(QStringLiteral("rx_bytes")));
    ASSERT_EQ(keptText(file.read()), QByteArray("1\n"));

    QFile::remove(tree.filePath(QStringLiteral("rx_bytes")));
    EXPECT_EQ(file.read(), std::nullopt);
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.read(), std::nullopt);

    tree.write(QStringLiteral("rx_bytes"), "2\n");
    EXPECT_EQ(keptText(file.read()), QByteArray("2\n"));
    replaceByRename(tree, QStringLiteral("rx_bytes"), "3\n");
    EXPECT_EQ(keptText(file.read()), QByteArray("3\n"));

    KeptOpenFile never(tree.filePath(QStringLiteral("missing")));
    EXPECT_EQ(never.read(), std::nullopt);
    KeptOpenFile folder(tree.path()); // opens, but every read fails
    EXPECT_EQ(folder.read(), std::nullopt);
    EXPECT_FALSE(folder.isOpen());
}

// The kernel makes the text afresh at each read from the start: the bytes
// this process has read so far grow between two reads of one descriptor.
TEST(KeptOpenFile, AKernelFileReadsFreshFiguresThroughOneDescriptor)
{
    KeptOpenFile io(QStringLiteral("/proc/self/io"));
    const auto charactersRead = [&io]() -> std::optional<qulonglong> {
        const std::optional<QByteArrayView> text = io.read();
        const qsizetype at = text ? text->indexOf("rchar: ") : -1;
        if (at < 0)
            return std::nullopt;
        const QByteArrayView rest = text->sliced(at + 7);
        return rest.first(rest.indexOf('\n')).toULongLong();
    };
    const std::optional<qulonglong> before = charactersRead();
    if (!before)
        GTEST_SKIP() << "no I/O accounting here";

    FileTree tree;
    tree.write(QStringLiteral("page"), QByteArray(4096, 'x'));
    QFile page(tree.filePath(QStringLiteral("page")));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    ASSERT_EQ(page.readAll().size(), 4096);
    EXPECT_GE(charactersRead().value_or(0), *before + 4096);
}

TEST(KeptOpenFile, ReadsAFigureOnlyWhenTheTextIsOneWholeNumber)
{
    FileTree tree;
    KeptOpenFile file(tree.filePath(QStringLiteral("figure")));
    EXPECT_EQ(file.readNumber(), std::nullopt) << "no file";
    const struct {
        const char* text;
        std::optional<quint64> figure;
    } cases[] = {
        {"42\n", 42},
        {"18446744073709551615\n", 18446744073709551615ull},
        {"0", 0},
        {"-1\n", std::nullopt},
        {"+5\n", std::nullopt},
        {"12 MB\n", std::nullopt},
        {"\n", std::nullopt},
    };
    for (const auto& each : cases) {
        tree.write(QStringLiteral("figure"), each.text);
        EXPECT_EQ(file.readNumber(), each.figure) << each.text;
    }
}

// A mount table marks its descriptor when a mount comes or goes, so a reader
// reads it again only then; any other file may always have changed. The
// mounts happen in a child's own namespace, whose table the test keeps open.
TEST(KeptOpenFile, AMountTableSaysOnceWhenAMountComesOrGoes)
{
    FileTree tree;
    tree.write(QStringLiteral("mountinfo"), "22 1 259:2 / / rw - ext4 /dev/nvme0n1p2 rw\n");
    KeptOpenFile copy(tree.filePath(QStringLiteral("mountinfo")));
    EXPECT_TRUE(copy.mayHaveChanged()) << "not open yet";
    ASSERT_TRUE(copy.read());
    EXPECT_TRUE(copy.mayHaveChanged()) << "an ordinary file says nothing of its changes";

    QProcess child;
    child.start(QStringLiteral("unshare"),
                {QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"),
                 QStringLiteral("echo ready; read go; mount -t tmpfs none /mnt && echo mounted; read go; "
                                "umount /mnt && echo unmounted; read go")});
    if (!child.waitForReadyRead(5000) || child.readLine() != "ready\n")
        GTEST_SKIP() << "no private mount namespace here";
    KeptOpenFile table(QStringLiteral("/proc/%1/mountinfo").arg(child.processId()));
    EXPECT_TRUE(table.mayHaveChanged()) << "not open yet";
    ASSERT_TRUE(table.read());
    EXPECT_FALSE(table.mayHaveChanged());

    for (const QByteArray& said : {QByteArray("mounted\n"), QByteArray("unmounted\n")}) {
        child.write("go\n");
        ASSERT_TRUE(child.waitForReadyRead(5000));
        if (const QByteArray line = child.readLine(); line != said)
            GTEST_SKIP() << "cannot mount here: " << line.toStdString();
        EXPECT_TRUE(table.mayHaveChanged()) << said.toStdString();
        EXPECT_FALSE(table.mayHaveChanged()) << "the mark is taken once";
        const std::optional<QByteArrayView> after = table.read();
        ASSERT_TRUE(after);
        EXPECT_EQ(after->contains(" /mnt "), said == "mounted\n");
    }
    child.write("go\n");
    child.waitForFinished(5000);
}
