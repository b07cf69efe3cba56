#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace Features::ProblemReport {

// Hands a message with an attachment to the person's mail program through
// xdg-email, its parts as arguments, never through a shell.
class MailComposer {
public:
    // xdg-email on PATH, skipping relative entries; nothing without it.
    static std::optional<QString> program(const QString& path);
    static QStringList arguments(const QString& subject, const QString& body, const QString& attachment,
                                 const QString& address);
    // False when there is no xdg-email or it could not start.
    static bool compose(const QString& subject, const QString& body, const QString& attachment, const QString& address);
};

} // namespace Features::ProblemReport
