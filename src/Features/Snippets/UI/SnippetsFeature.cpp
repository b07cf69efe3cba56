#include "Features/Snippets/UI/SnippetsFeature.h"

#include "Features/Snippets/SnippetService.h"
#include "Features/Snippets/UI/SnippetsPage.h"
#include "Shell/Contributions.h"

namespace Features::Snippets {

void SnippetsFeature::registerWith(Shell::Contributions& contributions, SnippetService& service)
{
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::startSnippets, [&service] { service.start(); }});
    contributions.add(Shell::Contributions::Teardown{Shell::TeardownStep::stopSnippetsAudioAndTunnels,
                                                     [&service] { service.stop(); }});
    contributions.add(Shell::Contributions::Page{
        Shell::MainDestination::snippets,
        [&service] { return Shell::MainPage{new SnippetsPage(service), {}}; },
    });
}

} // namespace Features::Snippets
