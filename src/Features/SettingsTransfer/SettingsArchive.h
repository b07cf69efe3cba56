#pragma once

#include "Base/Result.h"
#include "Platform/Settings/SettingsValue.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace Platform {
class UserDefaults;
}

namespace Features::SettingsTransfer {

// The one file in which settings travel to another computer: an XML
// property list of the exportable keys and, for each chosen part, the raw
// bytes of its list files. An archive read from disk is outside input: its
// size, its top level and every value are checked before anything is taken.
class SettingsArchive {
public:
    enum class Part { snippets, servers, automation };

    struct Contents {
        Platform::SettingsValue::Dictionary settings;
        QMap<QString, QByteArray> files;
        std::optional<QDateTime> exported;
        // Keys and file names the archive held and reading left out, sorted.
        QStringList ignored;
    };

    static QList<Part> allParts();
    static QString rawValue(Part part);
    static QString title(Part part);
    static QStringList files(Part part);
    static QStringList allowedFiles();
    // The JSON field an import switches off in every record of the file.
    static std::optional<QString> switchField(const QString& file);
    static const QStringList& exportableKeys();
    // Whether `value` is of a kind the key's owner stores.
    static bool keepsKind(const QString& key, const Platform::SettingsValue& value);

    static constexpr qsizetype largestArchive = 16 * 1024 * 1024;

    static Base::Result<QByteArray> make(const Platform::UserDefaults& defaults, const QString& directory,
                                         const QSet<Part>& parts, const QDateTime& now);
    // Fails with the sentence shown to the person.
    static Base::Result<Contents> read(const QByteArray& bytes);
    // The file with its auto-start field false in every record (added where
    // missing); nothing when a file that has such a field is not an array of
    // objects, so it can never arrive switched on.
    static std::optional<QByteArray> switchedOff(const QByteArray& bytes, const QString& file);
    static QString suggestedName(const QDateTime& now);

    static QString notAnArchiveSentence();
    static QString newerVersionSentence(qint64 version);
};

} // namespace Features::SettingsTransfer
