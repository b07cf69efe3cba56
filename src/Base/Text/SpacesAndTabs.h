#pragma once

#include <QString>

namespace Base {

// Trims spaces and tabs only, where a line break or another blank is part
// of what was written (a key broken over lines is not a key).
QString trimmedOfSpacesAndTabs(const QString& text);

} // namespace Base
