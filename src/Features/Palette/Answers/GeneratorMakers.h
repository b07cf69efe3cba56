#pragma once

#include "Features/Palette/Answers/Generator.h"
#include "Features/Palette/Answers/GeneratorAnswer.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace Features::Palette {

class RandomDraw;

// The random things a generator request makes: passwords, bytes and
// identifiers. A batch of time-ordered identifiers shares one instant and
// sorts in the order made.
class GeneratorMakers {
public:
    // Lower case, upper case and digits, with the symbols when asked; every
    // class turns up at least once (given room for it).
    static QString password(int length, bool symbols, RandomDraw& draw);
    static QString hexadecimal(const QByteArray& bytes);
    // Base64 with "-" and "_", without padding.
    static QString base64url(const QByteArray& bytes);

    static QString uuid4(RandomDraw& draw);
    static QStringList uuid7(int count, const QDateTime& now, RandomDraw& draw);
    static QStringList ulid(int count, const QDateTime& now, RandomDraw& draw);
    static QString nanoid(int length, RandomDraw& draw);

    // `count` identifiers of the kind, as one answer line.
    static GeneratorAnswer identifiers(Generator::IDKind kind, int count, int length, const QDateTime& now, RandomDraw& draw);
};

} // namespace Features::Palette
