#include "Features/WhatsNew/ReleaseNotesFile.h"

#include "Base/Log/Log.h"

#include <QFile>
#include <QtCore/qglobal.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cmath>

// The notes live in a static library: naming the resource's initialiser
// keeps it in every program that reads them. Outside any namespace, as the
// initialiser's declaration must be.
static void releaseNotesInitResource()
{
    Q_INIT_RESOURCE(whatsnew);
}

namespace Features::WhatsNew {

namespace {

// Past 2^53 a JSON number no longer reads back as the integer written.
constexpr qint64 releaseNotesLargestExactInteger = qint64(1) << 53;

// Reads on after a fault so the code stays straight; only the first fault
// is kept, and any fault refuses the whole file.
struct ReleaseNotesReader {
    QString fault;

    void fail(const QString& sentence)
    {
        if (fault.isEmpty())
            fault = sentence;
    }

    QJsonValue member(const QJsonObject& object, const QString& key, const QString& where)
    {
        const auto found = object.constFind(key);
        if (found == object.constEnd()) {
            fail(where + QStringLiteral(" lacks \"") + key + QStringLiteral("\"."));
            return {};
        }
        return *found;
    }

    QString text(const QJsonObject& object, const QString& key, const QString& where)
    {
        const QJsonValue value = member(object, key, where);
        if (!value.isString())
            fail(where + QStringLiteral(": \"") + key + QStringLiteral("\" is not a string."));
        return value.toString();
    }

    QJsonArray array(const QJsonObject& object, const QString& key, const QString& where)
    {
        const QJsonValue value = member(object, key, where);
        if (!value.isArray())
            fail(where + QStringLiteral(": \"") + key + QStringLiteral("\" is not an array."));
        return value.toArray();
    }

    QJsonObject object(const QJsonValue& value, const QString& where)
    {
        if (!value.isObject())
            fail(where + QStringLiteral(" is not an object."));
        return value.toObject();
    }

    qint64 build(const QJsonObject& release, const QString& where)
    {
        const QJsonValue value = member(release, QStringLiteral("build"), where);
        const double number = value.toDouble();
        const qint64 whole = value.toInteger();
        if (!value.isDouble() || !std::isfinite(number) || whole > releaseNotesLargestExactInteger
            || whole < -releaseNotesLargestExactInteger || double(whole) != number) {
            fail(where + QStringLiteral(": \"build\" is not a whole number."));
            return 0;
        }
        return whole;
    }

    ReleaseNoteEntry entry(const QJsonValue& value, const QString& where)
    {
        const QJsonObject fields = object(value, where);
        ReleaseNoteEntry made{text(fields, QStringLiteral("title"), where),
                              text(fields, QStringLiteral("sentence"), where),
                              text(fields, QStringLiteral("feature"), where)};
        const QJsonValue placeholder = fields.value(QStringLiteral("placeholder"));
        if (!placeholder.isUndefined() && !placeholder.isNull()) {
            if (!placeholder.isBool())
                fail(where + QStringLiteral(": \"placeholder\" is not true or false."));
            made.placeholder = placeholder.toBool();
        }
        return made;
    }
};

} // namespace

Base::Result<ReleaseNotesFile> ReleaseNotesFile::decode(const QByteArray& json)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return Base::failure(QStringLiteral("Not JSON at offset %1: %2.")
                                 .arg(parseError.offset)
                                 .arg(parseError.errorString()));
    ReleaseNotesReader reader;
    const QString whole = QStringLiteral("The file");
    const QJsonObject top = reader.object(document.isObject() ? QJsonValue(document.object()) : QJsonValue(), whole);
    ReleaseNotesFile file;
    const QJsonArray releases = reader.array(top, QStringLiteral("releases"), whole);
    for (qsizetype index = 0; index < releases.size() && reader.fault.isEmpty(); ++index) {
        const QString where = QStringLiteral("Release %1").arg(index + 1);
        const QJsonObject object = reader.object(releases.at(index), where);
        ReleaseNotes release{reader.text(object, QStringLiteral("version"), where), reader.build(object, where), {}};
        const QJsonArray entries = reader.array(object, QStringLiteral("entries"), where);
        for (qsizetype entry = 0; entry < entries.size() && reader.fault.isEmpty(); ++entry)
            release.entries.append(reader.entry(entries.at(entry), where + QStringLiteral(", entry %1").arg(entry + 1)));
        file.releases.append(std::move(release));
    }
    if (!reader.fault.isEmpty())
        return Base::failure(reader.fault);
    return file;
}

std::optional<ReleaseNotesFile> ReleaseNotesFile::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    Base::Result<ReleaseNotesFile> decoded = decode(file.readAll());
    if (!decoded) {
        Base::Log::app().error("WhatsNew.json did not decode: {}", Base::pub(decoded.error()));
        return std::nullopt;
    }
    return std::move(decoded).value();
}

std::optional<ReleaseNotesFile> ReleaseNotesFile::bundled()
{
    static const bool registered = (releaseNotesInitResource(), true);
    Q_UNUSED(registered);
    return load(QStringLiteral(":/Features/WhatsNew/WhatsNew.json"));
}

} // namespace Features::WhatsNew
