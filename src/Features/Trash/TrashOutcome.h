#pragma once

#include <QString>

#include <optional>

namespace Features::Trash {

// How one request to empty the Trash ended.
struct TrashOutcome {
    enum class Kind {
        Emptied,        // wholly or partly: `removed`, and `remaining` when the Trash could be counted again
        Failed,         // `reason` is a sentence for the person
        AlreadyEmpty,   // nothing was asked or done
        Cancelled,      // the confirmation answered no
        NeedsAutomation // the system refused control of the Trash; does not occur on Linux
    };

    Kind kind = Kind::Cancelled;
    int removed = 0;
    std::optional<int> remaining;
    QString reason;

    static TrashOutcome emptied(int removed, std::optional<int> remaining) { return {Kind::Emptied, removed, remaining, {}}; }
    static TrashOutcome failed(QString reason) { return {Kind::Failed, 0, std::nullopt, std::move(reason)}; }
    static TrashOutcome alreadyEmpty() { return {Kind::AlreadyEmpty, 0, std::nullopt, {}}; }
    static TrashOutcome cancelled() { return {Kind::Cancelled, 0, std::nullopt, {}}; }
    static TrashOutcome needsAutomation() { return {Kind::NeedsAutomation, 0, std::nullopt, {}}; }

    bool operator==(const TrashOutcome&) const = default;
};

} // namespace Features::Trash
