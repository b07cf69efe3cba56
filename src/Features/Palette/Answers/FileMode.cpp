#include "Features/Palette/Answers/FileMode.h"

#include <QStringList>

#include <array>

namespace Features::Palette {

namespace {

constexpr uint16_t setuidBit = 04000;
constexpr uint16_t setgidBit = 02000;
constexpr uint16_t stickyBit = 01000;

// One class (owner, group, others): its read, write and execute bits.
struct PermissionClass {
    const char* name;
    const char* hasWord;
    int shift;
    uint16_t specialBit;
    char specialWithExecute;
    char specialAlone;
};

constexpr std::array<PermissionClass, 3> permissionClasses{{
    {"Owner", "has", 6, setuidBit, 's', 'S'},
    {"group", "has", 3, setgidBit, 's', 'S'},
    {"others", "have", 0, stickyBit, 't', 'T'},
}};

QString classClause(const PermissionClass& permissionClass, uint16_t bits)
{
    const int triple = (bits >> permissionClass.shift) & 07;
    QStringList granted;
    if (triple & 04)
        granted.append(QStringLiteral("read"));
    if (triple & 02)
        granted.append(QStringLiteral("write"));
    if (triple & 01)
        granted.append(QStringLiteral("run"));
    const QString name = QLatin1String(permissionClass.name);
    switch (granted.size()) {
    case 0:
        return name + u' ' + QLatin1String(permissionClass.hasWord) + QStringLiteral(" no access");
    case 1:
        return name + QStringLiteral(" can ") + granted[0];
    case 2:
        return name + QStringLiteral(" can ") + granted[0] + QStringLiteral(" and ") + granted[1];
    default:
        return name + QStringLiteral(" can read, write and run");
    }
}

} // namespace

QString FileMode::symbolic() const
{
    QString text;
    text.reserve(9);
    for (const PermissionClass& permissionClass : permissionClasses) {
        const int triple = (bits >> permissionClass.shift) & 07;
        text.append(QLatin1Char(triple & 04 ? 'r' : '-'));
        text.append(QLatin1Char(triple & 02 ? 'w' : '-'));
        const bool executes = triple & 01;
        if (bits & permissionClass.specialBit)
            text.append(QLatin1Char(executes ? permissionClass.specialWithExecute : permissionClass.specialAlone));
        else
            text.append(QLatin1Char(executes ? 'x' : '-'));
    }
    return text;
}

QString FileMode::explanation() const
{
    QStringList clauses;
    for (const PermissionClass& permissionClass : permissionClasses)
        clauses.append(classClause(permissionClass, bits));
    if (bits & setuidBit)
        clauses.append(QStringLiteral("setuid, so it runs as its owner"));
    if (bits & setgidBit)
        clauses.append(QStringLiteral("setgid, so it runs as its group"));
    if (bits & stickyBit)
        clauses.append(QStringLiteral("sticky, so only an owner can delete what is inside"));
    return clauses.join(QStringLiteral("; "));
}

} // namespace Features::Palette
