#pragma once

#include "Core/InputTap/InputTapService.h"
#include "Core/Settings/Defaults.h"
#include "Platform/Input/Fake/FakeInputTapMaker.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Platform/Desktop/Fake/FakeFrontmostApplication.h"
#include "Platform/Permissions/Fake/FakePermissionProbe.h"

#include <chrono>

// The shared input tap over fakes, with the settings its listeners read:
// events are delivered through `maker`, the tap starts once `permissions`
// and `frontmost` allow it.
struct FakeInputTapRig {
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Platform::Fake::FakeInputTapMaker maker;
    Platform::Fake::FakeFrontmostApplication frontmost;
    Platform::Fake::FakePermissionProbe permissions;
    Core::InputTapService taps{maker, frontmost, permissions, std::chrono::milliseconds(10)};
};
