#include "Features/Network/AddressAnswerSource.h"

#include "Shell/Palette/PaletteWeights.h"
#include "Shell/Palette/TypedAnswer.h"

#include <QElapsedTimer>
#include <QSet>

#include <memory>

namespace Features::Network {

AddressAnswerSource::AddressAnswerSource(Parts parts)
    : m_parts(std::move(parts))
{
    if (!m_parts.elapsed) {
        auto timer = std::make_shared<QElapsedTimer>();
        timer->start();
        m_parts.elapsed = [timer] { return timer->elapsed(); };
    }
}

bool AddressAnswerSource::isAddressQuery(const QString& normalised)
{
    static const QSet<QString> queries = {
        QStringLiteral("ip"),           QStringLiteral("my ip"),        QStringLiteral("ip address"),
        QStringLiteral("my ip address"), QStringLiteral("local ip"),    QStringLiteral("what is my ip"),
        QStringLiteral("whats my ip"),  QStringLiteral("what's my ip"), QStringLiteral("public ip"),
        QStringLiteral("my public ip"), QStringLiteral("public address"), QStringLiteral("external ip"),
    };
    return queries.contains(normalised);
}

std::optional<Shell::PaletteSource::Rows> AddressAnswerSource::answer(const QString& query)
{
    const QString normalised = Shell::TypedAnswer::normalisedWords(query);
    if (!isAddressQuery(normalised))
        return std::nullopt;
    return rows(details(), normalised.contains(QStringLiteral("public")), m_parts);
}

const NetworkDetails& AddressAnswerSource::details()
{
    const qint64 now = m_parts.elapsed();
    if (!m_readAt || now - *m_readAt >= freshForMs || now < *m_readAt) {
        m_details = m_parts.details ? m_parts.details() : NetworkDetails{};
        m_readAt = now;
    }
    return m_details;
}

Shell::PaletteSource::Rows AddressAnswerSource::rows(const NetworkDetails& details, bool publicFirst, const Parts& parts)
{
    const QString group = QStringLiteral("Network");
    std::optional<Shell::Action> local;
    if (details.localIP && !details.localIP->isEmpty()) {
        const QString address = *details.localIP;
        const QString copies = QStringLiteral("Return copies it");
        local = Shell::Action({
            .id = QStringLiteral("network.localIP"),
            .title = QStringLiteral("Local IP ") + address,
            .symbol = QStringLiteral("network"),
            .group = group,
            .run = [copy = parts.copy, address] {
                if (copy)
                    copy(address);
            },
            .subtitle = details.interface && !details.interface->isEmpty()
                            ? *details.interface + QStringLiteral(" \u00B7 ") + copies
                            : copies,
            .remembers = false,
            .scoreOffset = Shell::PaletteWeights::typedAnswer,
            .largeText = address,
        });
    } else {
        local = Shell::Action({
            .id = QStringLiteral("network.localIP"),
            .title = QStringLiteral("No local IP address"),
            .symbol = QStringLiteral("network.slash"),
            .group = group,
            .run = [] {},
            .requirement = QStringLiteral("Not connected"),
            .remembers = false,
            .scoreOffset = Shell::PaletteWeights::typedAnswer,
        });
    }
    const QString resolver = parts.probeAddress ? parts.probeAddress() : QString();
    const Shell::Action lookUp({
        .id = QStringLiteral("network.publicIP"),
        .title = QStringLiteral("Look up the public IP address"),
        .symbol = QStringLiteral("globe"),
        .group = group,
        .run =
            [parts] {
                if (!parts.lookUpPublicIP)
                    return;
                // Asked afresh at every run; the answer is never kept.
                parts.lookUpPublicIP([parts](std::optional<QString> address) {
                    if (address) {
                        if (parts.copy)
                            parts.copy(*address);
                        if (parts.overlay)
                            parts.overlay(QStringLiteral("Public IP ") + *address + QStringLiteral(", copied"),
                                          QStringLiteral("globe"));
                    } else if (parts.failure) {
                        parts.failure(QStringLiteral("Nothing answered"));
                    }
                });
            },
        // The resolver the person set, not a fixed name.
        .subtitle = QStringLiteral("Asks ") + resolver + QStringLiteral(" once, then copies it"),
        .remembers = false,
        .scoreOffset = Shell::PaletteWeights::answerRow(1),
    });
    return publicFirst ? Rows{lookUp, *local} : Rows{*local, lookUp};
}

} // namespace Features::Network
