#pragma once

#include "Base/Result.h"
#include "Features/Environment/BrewService.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace Features::Environment {

// Talks to Linuxbrew's `brew services`, which drives systemd user units.
// Every call blocks up to 20 seconds: run them on a queue of their own.
class BrewServicesReader {
public:
    enum class Command { start, stop, restart };

    explicit BrewServicesReader(QStringList candidates = defaultCandidates());

    // Where brew is looked for, in order.
    static QStringList defaultCandidates();
    // The folders brew's own commands are found in, then the system's.
    static QString brewPathVariable();

    std::optional<QString> brewPath() const;
    // Empty on any failure.
    QList<BrewService> list() const;
    // None on success, else one sentence for the person.
    Base::Result<void> run(Command command, const QString& formula) const;

    static QList<BrewService> parse(const QByteArray& json);
    static QString commandWord(Command command);

private:
    QStringList m_candidates;
};

} // namespace Features::Environment
