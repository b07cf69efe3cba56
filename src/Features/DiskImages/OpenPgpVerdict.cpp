#include "Features/DiskImages/OpenPgpVerdict.h"

#include <QByteArray>
#include <QList>

#include <optional>

namespace Features::DiskImages {

namespace {

constexpr qsizetype userIdCap = 200;

// A user id as gpgv prints it: "%XX" escapes its control bytes and "%".
QString statusUserId(QByteArrayView escaped)
{
    const QString decoded = QString::fromUtf8(QByteArray::fromPercentEncoding(escaped.toByteArray()));
    QString shown;
    for (const QChar character : decoded) {
        if (!character.isNonCharacter() && character.category() != QChar::Other_Control && character.category() != QChar::Other_Format)
            shown += character;
    }
    return shown.trimmed().left(userIdCap);
}

// "KEYWORD args…" of a "[GNUPG:] " line; empty for any other line.
QByteArrayView statusOf(QByteArrayView line)
{
    constexpr QByteArrayView prefix = "[GNUPG:] ";
    return line.startsWith(prefix) ? line.sliced(prefix.size()) : QByteArrayView();
}

// What follows the key id of "GOODSIG <key id> <user id>".
QByteArrayView afterKeyId(QByteArrayView arguments)
{
    const qsizetype space = arguments.indexOf(' ');
    return space < 0 ? QByteArrayView() : arguments.sliced(space + 1);
}

} // namespace

OpenPgpVerdict OpenPgpVerdict::fromStatus(QByteArrayView statusLines, int exitStatus)
{
    int good = 0;
    std::optional<OpenPgpVerdict> worst;
    QString userId;
    bool noKey = false;
    // A refusal outweighs a mismatch: another signature of the block failed
    // for a reason no other bytes would mend.
    const auto note = [&worst](OpenPgpVerdict verdict) {
        if (!worst || worst->kind == Kind::mismatch)
            worst = std::move(verdict);
    };
    for (const QByteArray& raw : statusLines.toByteArray().split('\n')) {
        const QByteArray line = raw.trimmed();
        const QByteArrayView status = statusOf(line);
        const qsizetype space = status.indexOf(' ');
        const QByteArrayView keyword = space < 0 ? status : status.first(space);
        const QByteArrayView arguments = space < 0 ? QByteArrayView() : status.sliced(space + 1);
        if (keyword == "GOODSIG") {
            ++good;
            if (userId.isEmpty())
                userId = statusUserId(afterKeyId(arguments));
        } else if (keyword == "BADSIG") {
            note({Kind::mismatch, {}, QStringLiteral("it does not match the app's contents")});
        } else if (keyword == "EXPKEYSIG") {
            note(refusal(QStringLiteral("the key that made it has expired")));
        } else if (keyword == "REVKEYSIG") {
            note(refusal(QStringLiteral("the key that made it was revoked")));
        } else if (keyword == "EXPSIG") {
            note(refusal(QStringLiteral("the signature has expired")));
        } else if (keyword == "NO_PUBKEY") {
            noKey = true;
        } else if (keyword == "ERRSIG" || keyword == "NODATA") {
            note(refusal(QStringLiteral("GnuPG could not read it")));
        }
    }
    if (noKey)
        return refusal(QStringLiteral("it was not made by the key the app carries"));
    if (worst)
        return *worst;
    if (good == 0 || exitStatus != 0)
        return refusal(QStringLiteral("GnuPG did not accept it"));
    return {Kind::good, userId, {}};
}

} // namespace Features::DiskImages
