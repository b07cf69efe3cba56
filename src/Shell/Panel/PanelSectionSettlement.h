#pragma once

class QDateTime;

namespace Core {
class Defaults;
}

namespace Shell {

class Contributions;

// Settles the panel's section choice once per launch, before anything reads
// it: older stored forms are migrated, a first choice is stored when none is
// (a new installation's, or within an hour of the first launch; an older
// installation's otherwise), and the retired monitor switches are folded in
// once. Runs after a staged settings import and before the status item.
class PanelSectionSettlement {
public:
    // Migrates and stores the first choice; folds nothing.
    static void settleInitialChoice(Core::Defaults& defaults, bool dockerPresent, const QDateTime& now);
    // Docker counts as present when the feature that brings Containers says
    // this machine can serve them; then the retired switches are folded.
    static void settleInitialChoice(Core::Defaults& defaults, const Contributions& contributions, const QDateTime& now);
    // Turns off the sections whose retired switch is off, then sets the
    // switches on so that the fold happens once. The Disks and Network
    // switches are those their sections were brought with.
    static void foldRetiredSwitches(Core::Defaults& defaults, const Contributions& contributions);
};

} // namespace Shell
