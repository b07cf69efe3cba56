#include "FuzzTarget.h"

#include "Features/Scripts/ScriptHeader.h"
#include "Features/Scripts/UserScript.h"

// The head of any file a person drops into the scripts folder.
TESSARY_FUZZ_TARGET(ScriptHeader)
{
    const Features::Scripts::UserScript script =
        Features::Scripts::ScriptHeader::script(QStringLiteral("/scripts/fuzz.sh"), fuzzBytes(data, size));
    for (const Features::Scripts::ScriptArgument& argument : script.arguments) {
        if (argument.name.isEmpty() || argument.name.contains(u'['))
            __builtin_trap();
    }
    if (script.keyword && script.keyword->contains(u' '))
        __builtin_trap();
    (void)script.usage();
    (void)script.problem({});
    return 0;
}
