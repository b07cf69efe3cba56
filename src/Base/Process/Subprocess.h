#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace Base {

class RunStop;

// Runs outside programs to completion and captures what they print. Arguments
// go to the program as they are, never through a shell. Every call blocks its
// thread, so callers run it on their own queue.
class Subprocess {
public:
    using Environment = QHash<QString, QString>;

    struct Output {
        QString standardOut;   // empty when the bytes are not valid UTF-8
        QString standardError; // the same for standard error
        int status = 0;        // exit code, or the signal that ended it
        bool truncated = false; // a stream went past the cap; the rest was read and dropped
        QByteArray standardOutBytes; // as read, for output that is no text
    };

    static constexpr qsizetype defaultOutputCap = 16 * 1024 * 1024;

    // Nothing when the program could not be started or had to be stopped at
    // the deadline. `timeout` bounds the whole run, reading included.
    // `environment` adds or replaces keys of ours. Each stream keeps at most
    // `outputCap` bytes, cut at a character boundary.
    static std::optional<Output> run(const QString& executable, const QStringList& arguments, double timeout,
                                     const std::optional<Environment>& environment = std::nullopt,
                                     qsizetype outputCap = defaultOutputCap);

    // How a run goes, past its program, arguments and deadline.
    struct RunOptions {
        std::optional<Environment> environment;
        qsizetype outputCap = defaultOutputCap;
        // The program stays in our process group (ChildProcess::Launch::ownGroup).
        bool inCallersGroup = false;
        // Lets another thread end the run: it then gives nothing.
        RunStop* stop = nullptr;
    };
    static std::optional<Output> run(const QString& executable, const QStringList& arguments, double timeout,
                                     const RunOptions& options);

    // Hands the program one chunk of its standard input; false once it no
    // longer takes any (it closed its input, exited, or the deadline came).
    using InputWriter = std::function<bool(QByteArrayView chunk)>;
    // Writes the whole input through the writer it is given, chunk by chunk.
    using InputFeed = std::function<void(const InputWriter& write)>;

    // As `run`, with standard input fed by `feed` and then closed: input
    // larger than memory reaches the program as it is made, under the same
    // deadline, while its output is read.
    static std::optional<Output> runFed(const QString& executable, const QStringList& arguments, double timeout,
                                        const InputFeed& feed, qsizetype outputCap = defaultOutputCap);

    struct Conversation {
        QList<QByteArray> lines; // every non-empty line read, without its line feed
        bool answered = false;   // `until` accepted a line before the timeout
    };

    struct ConversationRequest {
        QString executable;
        QStringList arguments;
        std::optional<Environment> environment;
        QStringList removing;     // keys deleted from the environment; deletion wins
        QString currentDirectory; // empty keeps ours
        QStringList send;         // lines written to standard input, in order
        double timeout = 20;      // seconds for writing the lines and reading the answer together
        qsizetype maxBytes = 4 * 1024 * 1024;
        std::function<bool(const QByteArray& line)> until;
    };

    // Talks to a program over standard input and output until it answers.
    // Nothing only when the program could not be started.
    static std::optional<Conversation> converse(const ConversationRequest& request);
};

} // namespace Base
