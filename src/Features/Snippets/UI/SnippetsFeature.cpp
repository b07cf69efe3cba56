#include "Features/Snippets/UI/SnippetsFeature.h"

#include "Features/Snippets/SnippetService.h"
#include "Shell/Contributions.h"

namespace Features::Snippets {

void SnippetsFeature::registerWith(Shell::Contributions& contributions, SnippetService& service)
{
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::startSnippets, [&service] { service.start(); }});
    contributions.add(Shell::Contributions::Teardown{Shell::TeardownStep::stopSnippetsAudioAndTunnels,
                                                     [&service] { service.stop(); }});
}

} // namespace Features::Snippets
