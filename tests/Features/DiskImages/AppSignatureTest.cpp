#include "Features/DiskImages/AppSignature.h"
#include "Features/DiskImages/EmbeddedSignature.h"
#include "Features/DiskImages/OpenPgpVerdict.h"

#include "Features/Uninstaller/UninstallerFixtureHome.h"
#include "Support/QtPrinters.h"
#include "Support/ElfImages.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace Features::DiskImages;

namespace {

constexpr qsizetype signatureRoom = 2048;
constexpr qsizetype keyRoom = 8192;

// AppImages built with mksquashfs behind a runtime with empty signature
// sections, signed with keys made in a private GnuPG home.
class AppSignatureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!UninstallerFixtureHome::hasSquashfsTools() || QStandardPaths::findExecutable("gpg").isEmpty()
            || QStandardPaths::findExecutable("gpgv").isEmpty())
            GTEST_SKIP() << "mksquashfs, gpg and gpgv are needed";
        ASSERT_TRUE(fixture.isValid() && gnupgHome.isValid());
        ASSERT_TRUE(fixture.write("images/Demo.AppImage/AppRun", "#!/bin/sh\necho demo\n"));
        QList<qsizetype> offsets;
        ASSERT_TRUE(fixture.packAppImage("Demo.AppImage", ElfImages::elfWithSections(
            {{".sha256_sig", {}, signatureRoom}, {".sig_key", {}, keyRoom}}, &offsets)));
        signatureAt = offsets.value(0);
        keyAt = offsets.value(1);
        QFile app(fixture.appImageFolder() + "/Demo.AppImage");
        ASSERT_TRUE(app.open(QIODevice::ReadOnly));
        blank = app.readAll();
        for (const char* signer : {"Demo Maker <maker@example.org>", "Someone Else <else@example.org>"})
            ASSERT_EQ(gpg({"--passphrase", "", "--quick-gen-key", signer, "ed25519", "sign", "never"}).second, 0);
    }

    void TearDown() override
    {
        if (gnupgHome.isValid())
            QProcess::execute("gpgconf", {"--homedir", gnupgHome.path(), "--kill", "all"});
    }

    std::pair<QByteArray, int> gpg(QStringList arguments, const QByteArray& input = {})
    {
        QProcess process;
        arguments = QStringList{"--homedir", gnupgHome.path(), "--batch", "--pinentry-mode", "loopback"} + arguments;
        process.start("gpg", arguments);
        process.write(input);
        process.closeWriteChannel();
        if (!process.waitForFinished(60000))
            return {{}, -1};
        return {process.readAllStandardOutput(), process.exitCode()};
    }

    QByteArray detachedSignature(const QByteArray& bytes, const char* signer)
    {
        return gpg({"--passphrase", "", "--local-user", signer, "--armor", "--detach-sign"}, bytes).first;
    }

    QByteArray key(const char* signer) { return gpg({"--armor", "--export", signer}).first; }

    QByteArray withSections(QByteArray bytes, const QByteArray& signature, const QByteArray& embeddedKey) const
    {
        bytes.replace(signatureAt, signature.size(), signature);
        bytes.replace(keyAt, embeddedKey.size(), embeddedKey);
        return bytes;
    }

    AppSignature checked(const QByteArray& bytes)
    {
        const QString path = fixture.path("checked.AppImage");
        QFile::remove(path);
        EXPECT_TRUE(fixture.write("checked.AppImage", bytes));
        return AppSignature::check(path);
    }

    UninstallerFixtureHome fixture;
    QTemporaryDir gnupgHome;
    QByteArray blank;
    qsizetype signatureAt = 0;
    qsizetype keyAt = 0;
};

} // namespace

TEST_F(AppSignatureTest, TheEmbeddedSignatureIsCheckedAgainstTheEmbeddedKey)
{
    const char* maker = "Demo Maker <maker@example.org>";
    const QByteArray makerKey = key(maker);
    ASSERT_FALSE(makerKey.isEmpty());
    const QByteArray overFile = detachedSignature(blank, maker);
    const QByteArray overDigest = detachedSignature(QCryptographicHash::hash(blank, QCryptographicHash::Sha256).toHex(), maker);
    ASSERT_FALSE(overFile.isEmpty() || overDigest.isEmpty());
    QByteArray tampered = withSections(blank, overFile, makerKey);
    tampered[tampered.size() - 100] = char(tampered[tampered.size() - 100] ^ 1);
    const AppSignature signedByMaker = AppSignature::signedApp(QString::fromLatin1(maker));

    const struct {
        const char* what;
        QByteArray bytes;
        AppSignature expected;
    } cases[] = {
        {"unsigned", blank, AppSignature::unsignedApp()},
        {"signed over the file", withSections(blank, overFile, makerKey), signedByMaker},
        {"signed over its digest", withSections(blank, overDigest, makerKey), signedByMaker},
        {"a byte changed since", tampered, AppSignature::invalidApp("it does not match the app's contents")},
        {"another key's signature", withSections(blank, detachedSignature(blank, "Someone Else <else@example.org>"), makerKey),
         AppSignature::invalidApp("it was not made by the key the app carries")},
        {"no key", withSections(blank, overFile, {}), AppSignature::invalidApp("the app carries no key to check it with")},
        {"no signature in it", withSections(blank, "not a signature", makerKey), AppSignature::invalidApp("GnuPG could not read it")},
        {"no AppImage", QByteArray("#!/bin/sh\n"), AppSignature::invalidApp("unreadable")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checked(c.bytes), c.expected) << c.what;
}

// The file goes to gpgv as it is read: a temporary folder without room for a
// copy of it (here no file may grow past half the app) still checks it.
TEST_F(AppSignatureTest, AWholeFileSignatureIsCheckedWithoutACopyOfTheFile)
{
    const char* maker = "Demo Maker <maker@example.org>";
    const QByteArray app = withSections(blank, detachedSignature(blank, maker), key(maker));
    const QString path = fixture.path("checked.AppImage");
    ASSERT_TRUE(fixture.write("checked.AppImage", app));
    const rlimit before = [] {
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        return limit;
    }();
    ASSERT_GT(app.size() / 2, 4 * 1024) << "room for the key and the signature";
    rlimit smaller = before;
    smaller.rlim_cur = rlim_t(app.size() / 2);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails rather than ends us
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &smaller), 0);
    const AppSignature verdict = AppSignature::check(path);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(verdict, AppSignature::signedApp(QString::fromLatin1(maker)));
}

TEST(EmbeddedSignature, OnlyTheTrailingPaddingIsDropped)
{
    const struct {
        const char* what;
        QByteArray signature;
        qsizetype room;
    } cases[] = {
        {"a binary signature with a NUL inside", QByteArray("ab\0cd", 5), 16},
        {"a signature section of no size", {}, 0},
    };
    for (const auto& c : cases) {
        const auto embedded = EmbeddedSignature::read(ElfImages::elfWithSections(
            {{".sha256_sig", c.signature, c.room}, {".sig_key", "KEY", 16}}));
        ASSERT_TRUE(embedded) << c.what;
        EXPECT_EQ(embedded->signature, c.signature) << c.what;
        EXPECT_EQ(embedded->key, QByteArray("KEY")) << c.what;
    }
}

TEST(OpenPgpVerdict, OnlyAllGoodSignaturesOfAWellEndedRunAreGood)
{
    using Kind = OpenPgpVerdict::Kind;
    const struct {
        const char* status;
        int exit;
        Kind kind;
        const char* text; // the user id when good, else the reason
    } cases[] = {
        {"[GNUPG:] NEWSIG\n[GNUPG:] GOODSIG 0123 Ann %25 Example%0A <ann@example.org>\n[GNUPG:] VALIDSIG 0123\n", 0, Kind::good,
         "Ann % Example <ann@example.org>"},
        {"[GNUPG:] GOODSIG 0123 Ann\n", 1, Kind::refused, "GnuPG did not accept it"},
        {"gpgv: Good signature from \"Ann\"\n", 0, Kind::refused, "GnuPG did not accept it"},
        {"[GNUPG:] BADSIG 0123 Ann\n", 1, Kind::mismatch, "it does not match the app's contents"},
        {"[GNUPG:] GOODSIG 0123 Ann\n[GNUPG:] BADSIG 4567 Bob\n", 1, Kind::mismatch, "it does not match the app's contents"},
        {"[GNUPG:] BADSIG 0123 Ann\n[GNUPG:] EXPKEYSIG 4567 Bob\n", 1, Kind::refused, "the key that made it has expired"},
        {"[GNUPG:] REVKEYSIG 0123 Ann\n[GNUPG:] BADSIG 4567 Bob\n", 1, Kind::refused, "the key that made it was revoked"},
        {"[GNUPG:] ERRSIG 0123 22 8 00 1 9 -\n[GNUPG:] NO_PUBKEY 0123\n", 2, Kind::refused, "it was not made by the key the app carries"},
        {"[GNUPG:] NODATA 1\n", 2, Kind::refused, "GnuPG could not read it"},
        {"", 0, Kind::refused, "GnuPG did not accept it"},
    };
    for (const auto& c : cases) {
        const OpenPgpVerdict verdict = OpenPgpVerdict::fromStatus(c.status, c.exit);
        EXPECT_EQ(verdict.kind, c.kind) << c.status;
        EXPECT_EQ(c.kind == Kind::good ? verdict.userId : verdict.reason, QString::fromUtf8(c.text)) << c.status;
    }
}
