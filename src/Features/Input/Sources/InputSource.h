#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace Features::Input {

// One keyboard input source: a keyboard layout the person enabled.
struct InputSource {
    QString id;
    // The identifier when the source has no name.
    QString name;
    // Language tags, the main one first; may be empty.
    QStringList languages;

    bool operator==(const InputSource&) const = default;

    // The short label of `source` among `sources`: its main language in
    // capitals, unless two listed sources share that language; then the
    // first three letters or digits of its layout and variant for an X
    // layout ("us(dvorak)" gives USD), else of its name. May be empty.
    static QString abbreviation(const InputSource& source, const QList<InputSource>& sources);
    // The main subtag of a language tag, in lower case ("zh-Hans" gives "zh").
    static QString primaryLanguage(const QString& tag);
};

} // namespace Features::Input
