#include "Platform/Hardware/GPU/GPUCardReader.h"

#include "Platform/Hardware/GPU/KeptGPUCard.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>
#include <utility>

namespace Platform::Linux {

GPUCardReader::GPUCardReader(QString drmFolder, Clock now)
    : m_drm(std::move(drmFolder))
    , m_now(std::move(now))
{
}

GPUCardReader::~GPUCardReader() = default;

std::optional<GPUDetails> GPUCardReader::read()
{
    const auto now = m_now();
    const bool listingIsFresh = m_listedAt && now - *m_listedAt < listingLife;
    if (listingIsFresh && !m_card)
        return std::nullopt;
    if (listingIsFresh) {
        if (std::optional<GPUDetails> details = m_card->read())
            return details;
    }
    return listCards(now);
}

std::optional<GPUDetails> GPUCardReader::listCards(std::chrono::steady_clock::time_point now)
{
    // Opened afresh at each listing: the card in a slot may have been swapped
    // for another, whose name is read once.
    m_listedAt = now;
    m_card.reset();
    for (const QString& folder : cardFolders()) {
        auto card = std::make_unique<KeptGPUCard>(folder);
        if (std::optional<GPUDetails> details = card->read()) {
            m_card = std::move(card);
            return details;
        }
    }
    return std::nullopt;
}

// The cards' device folders in card order ("card0", "card1", ...; not the
// connectors such as "card0-DP-1").
QStringList GPUCardReader::cardFolders() const
{
    static const QRegularExpression cardName(QStringLiteral("^card(\\d+)$"));
    QStringList cards = QDir(m_drm).entryList(QDir::Dirs | QDir::NoDotAndDotDot).filter(cardName);
    std::sort(cards.begin(), cards.end(),
              [](const QString& a, const QString& b) { return a.mid(4).toInt() < b.mid(4).toInt(); });
    for (QString& card : cards)
        card = m_drm + u'/' + card + QStringLiteral("/device");
    return cards;
}

} // namespace Platform::Linux
