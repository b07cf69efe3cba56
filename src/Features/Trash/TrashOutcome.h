#pragma once

#include <QString>

#include <optional>

namespace Features::Trash {

// How one request to empty the Trash ended.
struct TrashOutcome {
    enum class Kind {
        emptied,        // wholly or partly: `removed`, and `remaining` when the Trash could be counted again;
                        // `reason` says why what stays could not be erased, when known
        failed,         // `reason` is a sentence for the person
        alreadyEmpty,   // nothing was asked or done
        cancelled,      // the confirmation answered no
        needsAutomation // the system refused control of the Trash; does not occur on linux
    };

    Kind kind = Kind::cancelled;
    int removed = 0;
    std::optional<int> remaining;
    QString reason;

    static TrashOutcome emptied(int removed, std::optional<int> remaining, QString reason = {})
    {
        return {Kind::emptied, removed, remaining, std::move(reason)};
    }
    static TrashOutcome failed(QString reason) { return {Kind::failed, 0, std::nullopt, std::move(reason)}; }
    static TrashOutcome alreadyEmpty() { return {Kind::alreadyEmpty, 0, std::nullopt, {}}; }
    static TrashOutcome cancelled() { return {Kind::cancelled, 0, std::nullopt, {}}; }
    static TrashOutcome needsAutomation() { return {Kind::needsAutomation, 0, std::nullopt, {}}; }

    bool operator==(const TrashOutcome&) const = default;
};

} // namespace Features::Trash
