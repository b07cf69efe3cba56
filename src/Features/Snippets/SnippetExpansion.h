#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace Features::Snippets {

struct Snippet;

// What the snippet service asks of the text expander: listening for typed
// triggers while it runs, and the live snippets its matcher looks for.
class SnippetExpansion {
public:
    enum class StartFailure {
        accessibilityDenied, // the session lets no program listen to or synthesise input
        tapCreationFailed,   // the system refused to listen
    };

    virtual ~SnippetExpansion() = default;

    // Starts listening; does nothing when already running. Nothing when it
    // runs afterwards.
    virtual std::optional<StartFailure> start() = 0;
    // Stops listening and empties the typed characters; harmless when stopped.
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;
    // The live snippets, in order; a half-typed trigger is dropped.
    virtual void updateSnippets(const QList<Snippet>& live) = 0;
    // Types a text as it stands into the window in front, running or not;
    // nothing where this build cannot type.
    virtual void insertLiteral(const QString&) {}
};

} // namespace Features::Snippets
