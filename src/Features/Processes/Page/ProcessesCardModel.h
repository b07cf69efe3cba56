#pragma once

#include "Features/Processes/RunningProcess.h"

#include <QList>

#include <optional>

namespace Features::Processes {

// The System page's card of the busiest processes: the first 15 of the
// latest sample in the order the person picks, each with the application it
// belongs to when that is another listed process.
class ProcessesCardModel {
public:
    enum class Order { cpu, memory, power };
    struct Row {
        RunningProcess process;
        std::optional<RunningProcess> owner;
        bool operator==(const Row&) const = default;
    };

    static constexpr qsizetype shownRows = 15;

    static QString orderText(Order order);
    static std::optional<Order> orderFrom(const QString& text);
    static QString badge(bool sampling, qsizetype processes);
    // Unmeasured processes sink below every measured one, a measured 0 too.
    static QList<Row> rows(const QList<RunningProcess>& processes, Order order);
    // The executable's file name where the kernel cut the name short.
    static QString displayName(const RunningProcess& process);
    static QString cpuText(std::optional<double> percent);
    static QString powerText(const RunningProcess& process);
    static QString memoryText(const RunningProcess& process);
};

} // namespace Features::Processes
