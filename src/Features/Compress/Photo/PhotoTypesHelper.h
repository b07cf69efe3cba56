#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

namespace Features::Compress {

// Which photo types this computer can write, worked out by a helper process,
// the executable "tessary-photo-types" beside the program: libvips and the
// hundred libraries it pulls in cannot be unloaded once loaded, so the app
// loads them only to read or write a photo, not to offer the formats. The
// helper prints `PhotoSource::writableTypes`, one type id a line.
class PhotoTypesHelper {
public:
    static constexpr const char* executableName = "tessary-photo-types";
    // Two test encodings and libvips' start, on a busy machine.
    static constexpr double timeLimit = 30;

    // The helper executable beside the running program.
    static QString besideProgram();
    // The caller's side, blocking: starts `executable` and reads its lines.
    // A helper that fails, crashes or runs out of time writes nothing.
    static QSet<QString> ask(const QString& executable, double limit = timeLimit);
    static QByteArray lines(const QSet<QString>& types);
    // Only the type ids copies are made in; anything else is left out.
    static QSet<QString> read(const QByteArray& lines);
    // The helper's side: prints the types; the process's exit code.
    static int main();
};

} // namespace Features::Compress
