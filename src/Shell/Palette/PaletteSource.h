#pragma once

#include "Shell/Palette/Action.h"
#include "Shell/Palette/PaletteOpening.h"
#include "Shell/Palette/SelectionOutcome.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace Shell {

// What a feature adds to the palette: every hook gives nothing unless the
// source overrides it, so a source says only what it brings. Sources are
// asked in their registered order; model, controller and view never change
// when one is added. GUI thread, except where a hook says so.
class PaletteSource {
public:
    using Rows = QList<Action>;
    using Deliver = std::function<void(const Rows&)>;

    virtual ~PaletteSource() = default;

    // The rows of a full opening, made afresh each time.
    virtual Rows rows(const PaletteOpening&) { return {}; }
    // Rows computed at once from the query as typed. Present, even empty,
    // ends the chain: the sources after this one are not asked.
    virtual std::optional<Rows> answer(const QString&) { return std::nullopt; }
    // Rows that take longer (bookmarks, contacts, menus); `deliver` may be
    // called later, on the GUI thread, at most once.
    virtual void lateRows(const PaletteOpening&, Deliver) {}
    // Searches whose rows arrive later, possibly several times, on the GUI
    // thread; a cancel stops them soon after.
    virtual void files(const QString&, Deliver) {}
    virtual void cancelFiles() {}
    virtual void live(const QString&, Deliver) {}
    virtual void cancelLive() {}
    // Rows offered when nothing else matches, unless a source blocks them.
    virtual Rows fallback(const QString&) { return {}; }
    virtual bool blocksFallback(const QString&) const { return false; }
    // Verbs every row gets besides its own.
    virtual QList<ActionAlternate> verbs(const Action&) { return {}; }
    // The rows of a palette opened on the selection of the app in front.
    virtual Rows selectionRows(const SelectionOutcome&, const std::optional<QString>& /*appName*/) { return {}; }
    // The hint row of an empty query; the first source that has one gives it.
    virtual std::optional<Action> tryTypingRow() { return std::nullopt; }
};

} // namespace Shell
