#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace Architecture {

// Which features use which, and how: a use is an include of another
// feature's header, or a service asked of the directory that another feature
// provides, each kept with the first place that makes it.
class FeatureGraph {
public:
    struct Use {
        QString from;
        QString to;
        // "includes", or the name of the service's interface.
        QString reason;
        QString file;
        // As the file writes it: the include, or the ask.
        QString written;
        // What the file does with it: "includes", "asks for".
        QString act;

        bool isInclude() const { return reason == includes; }
    };

    static const QString includes;

    // A use already known between the same two features for the same reason is kept as it was.
    void add(const Use& use);
    // By user, then used, then reason.
    QList<Use> uses() const;
    QList<Use> usesBetween(const QString& from, const QString& to) const;

    // The shortest way from one feature to another along the uses, both ends
    // included; empty when there is none. With `throughAService`, only a way
    // on which one use at least is a service counts. Neighbours are tried by
    // name, so the same tree always gives the same way.
    QStringList way(const QString& from, const QString& to, bool throughAService = false) const;

private:
    QMap<QString, QMap<QString, QMap<QString, Use>>> m_uses;
};

} // namespace Architecture
