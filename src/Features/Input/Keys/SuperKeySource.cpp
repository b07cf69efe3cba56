#include "Features/Input/Keys/SuperKeySource.h"

#include "Features/Input/Keys/KeyCodes.h"

namespace Features::Input {

SuperKeySource SuperKeySources::fromName(const QString& name)
{
    if (name == QLatin1String("rightCommand"))
        return SuperKeySource::rightCommand;
    if (name == QLatin1String("rightOption"))
        return SuperKeySource::rightOption;
    return SuperKeySource::capsLock;
}

QString SuperKeySources::name(SuperKeySource source)
{
    switch (source) {
    case SuperKeySource::rightCommand: return QStringLiteral("rightCommand");
    case SuperKeySource::rightOption: return QStringLiteral("rightOption");
    case SuperKeySource::capsLock: break;
    }
    return QStringLiteral("capsLock");
}

int64_t SuperKeySources::keyCode(SuperKeySource source)
{
    switch (source) {
    case SuperKeySource::rightCommand: return KeyCodes::rightCommand;
    case SuperKeySource::rightOption: return KeyCodes::rightOption;
    case SuperKeySource::capsLock: break;
    }
    return KeyCodes::f18;
}

std::optional<uint64_t> SuperKeySources::deviceBit(SuperKeySource source)
{
    switch (source) {
    case SuperKeySource::rightCommand: return KeyCodes::rightCommandBit;
    case SuperKeySource::rightOption: return KeyCodes::rightOptionBit;
    case SuperKeySource::capsLock: break;
    }
    return std::nullopt;
}

} // namespace Features::Input
