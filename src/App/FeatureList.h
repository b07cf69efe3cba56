#pragma once

namespace App {

class FeatureModules;

// Makes every feature's module of the build, one line each, in the order
// they need each other; a feature that needs another's service is given it
// here, by name.
void makeFeatures(FeatureModules& modules);

} // namespace App
