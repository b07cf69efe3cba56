#pragma once

#include <QString>

namespace Features::DiskImages {

// Every refusal and failure of an install, each with the one sentence shown.
struct InstallError {
    enum class Kind { invalidSignature, differentApp, running, differentDeveloper, copyFailed, couldNotMount };

    Kind kind = Kind::copyFailed;
    QString first; // the reason, the installed id, the app's name or the installed developer
    QString second = {}; // the incoming developer

    static InstallError invalidSignature(QString reason) { return {Kind::invalidSignature, std::move(reason)}; }
    static InstallError differentApp(QString existing) { return {Kind::differentApp, std::move(existing)}; }
    static InstallError running(QString name) { return {Kind::running, std::move(name)}; }
    static InstallError differentDeveloper(QString installed, QString incoming)
    {
        return {Kind::differentDeveloper, std::move(installed), std::move(incoming)};
    }
    static InstallError copyFailed(QString reason) { return {Kind::copyFailed, std::move(reason)}; }
    static InstallError couldNotMount() { return {Kind::couldNotMount, {}}; }

    QString description() const;
    bool operator==(const InstallError&) const = default;
};

} // namespace Features::DiskImages
