#pragma once

#include "Core/Settings/Defaults.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Shell/Contributions.h"
#include "Shell/Panel/MainPanelModel.h"
#include "Shell/Panel/PanelSectionAvailability.h"
#include "Shell/Panel/PanelSectionStore.h"
#include "Support/AllPanelSections.h"

// The panel's stored section choice, its model and the change notice, over a
// fake settings store on a machine without Docker; the sections are
// described as their features describe them.
struct PanelStoreFixture {
    PanelStoreFixture()
    {
        for (Shell::Contributions::PanelSection section : Tests::allPanelSections()) {
            if (section.section == Core::PanelSection::containers)
                section.isAvailable = [] { return false; };
            contributions.add(std::move(section));
        }
    }

    Platform::Fake::FakeUserDefaults fake;
    Core::Defaults defaults{fake};
    Shell::Contributions contributions;
    Shell::PanelSectionAvailability availability{defaults, contributions};
    Shell::MainPanelModel model{availability};
    Shell::PanelSectionStore store{defaults, model};
};
