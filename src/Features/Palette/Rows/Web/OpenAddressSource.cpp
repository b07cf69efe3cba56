#include "Features/Palette/Rows/Web/OpenAddressSource.h"

#include "Base/Text/WebLink.h"
#include "Shell/Palette/CommandParser.h"
#include "Shell/Palette/PaletteWeights.h"

namespace Features::Palette {

OpenAddressSource::OpenAddressSource(Open open)
    : m_open(std::move(open))
{
}

std::optional<Shell::PaletteSource::Rows> OpenAddressSource::answer(const QString& query)
{
    const std::optional<Shell::ParsedCommand> command = Shell::CommandParser::parse(query);
    if (!command || command->kind != Shell::ParsedCommand::Kind::openURL || !isWebAddress(command->url))
        return std::nullopt;
    return Rows{row(command->url, m_open)};
}

Shell::Action OpenAddressSource::row(const QUrl& address, const Open& open)
{
    return Shell::Action({.id = QStringLiteral("command.openURL"),
                          .title = QStringLiteral("Open ") + address.toString(QUrl::FullyEncoded),
                          .symbol = QStringLiteral("safari"),
                          .group = QStringLiteral("Command"),
                          .run =
                              [open, address] {
                                  if (open && isWebAddress(address))
                                      open(address);
                              },
                          .subtitle = QStringLiteral("In your default browser"),
                          .remembers = false,
                          .scoreOffset = Shell::PaletteWeights::typedAnswer});
}

bool OpenAddressSource::isWebAddress(const QUrl& address)
{
    return Base::WebLink::isWeb(address);
}

} // namespace Features::Palette
