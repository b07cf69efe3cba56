#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>

#include <optional>

namespace Core {

// Reads the machine's own description files. Outside text: anything that
// does not read as expected gives nothing, never a guess.
class MachineFactsParser {
public:
    // The KEY=value lines of an os-release file, with quotes and backslash
    // escapes undone; comments, blank and malformed lines are skipped.
    static QHash<QString, QString> osReleaseFields(const QByteArray& text);
    // "NAME VERSION_ID", else PRETTY_NAME, else NAME, else "Linux".
    static QString operatingSystem(const std::optional<QByteArray>& osRelease);
    // The first processor's "model name" (or "Model" where the kernel names
    // the board instead).
    static std::optional<QString> processorModel(const QByteArray& cpuinfo);
    // The "btime" line of the kernel's statistics; nothing unless positive.
    static std::optional<QDateTime> bootTime(const QByteArray& procStat);
    // "Vendor Product", the product alone when it already names the vendor.
    static std::optional<QString> modelName(const std::optional<QString>& vendor, const std::optional<QString>& product);
};

} // namespace Core
