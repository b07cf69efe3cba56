#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace Shell {

// The TCP ports the person's programs listen on, as other features watch
// them (automation's port trigger). Reading blocks: any thread but the GUI's.
class ListeningPorts {
public:
    struct Port {
        quint16 number = 0;
        QString program;
        // What it probably serves, when known.
        std::optional<QString> service;

        bool operator==(const Port&) const = default;
    };

    virtual ~ListeningPorts() = default;

    // Sorted by port, one entry per port and program.
    virtual QList<Port> read() const = 0;
};

} // namespace Shell
