#pragma once

#include "Base/Result.h"
#include "Base/Threads/SerialQueue.h"
#include "Features/Trash/TrashContents.h"
#include "Features/Trash/TrashOutcome.h"

#include <QObject>

#include <functional>
#include <variant>

namespace Platform {
class Trash;
struct TrashEmptying;
}

namespace Features::Trash {

// Empties the person's Trash in one request: measure it, let the caller ask
// for confirmation, empty it, count what is left and report one outcome. One
// request runs at a time; measuring and emptying run on the queue
// "com.tessary.app.trash", everything else on the GUI thread.
class TrashEmptier : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY isBusyChanged)
public:
    // Both are called on the GUI thread. Confirmation answers true to empty.
    using Confirmation = std::function<bool(const TrashContents&)>;
    using Report = std::function<void(const TrashOutcome&)>;
    // The contents, or the outcome that ends the request.
    using Measured = std::variant<TrashContents, TrashOutcome>;

    explicit TrashEmptier(Platform::Trash& trash, QObject* parent = nullptr);
    ~TrashEmptier() override;

    // Callers show their Empty Trash control as unavailable while busy.
    bool isBusy() const { return m_busy; }
    int generation() const { return m_generation; }

    // Returns at once. A request made while busy is ignored: neither function
    // is called. Otherwise `confirm` is called at most once (not for an empty
    // Trash) and `report` exactly once, after `isBusy` is false again.
    void emptyAfterConfirming(Confirmation confirm, Report report);

    static Measured measure(Platform::Trash& trash);
    // What emptying `confirmedCount` items came to, given what is left.
    static TrashOutcome outcome(int confirmedCount, const Base::Result<Platform::TrashEmptying>& emptying,
                                std::optional<int> remaining);

signals:
    void isBusyChanged(bool busy);

private:
    void measured(int token, const Measured& result);
    void empty(const TrashContents& contents, int token);
    void finish(int token, const TrashOutcome& outcome);
    void setBusy(bool busy);

    Platform::Trash& m_trash;
    bool m_busy = false;
    int m_generation = 0;
    Confirmation m_confirm;
    Report m_report;
    // Last, so that it is stopped before anything its work refers to goes.
    Base::SerialQueue m_queue{QStringLiteral("com.tessary.app.trash")};
};

} // namespace Features::Trash
