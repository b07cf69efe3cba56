#pragma once

#include "Platform/Desktop/Accessibility/AccessibleSelection.h"

namespace Platform::Fake {

class FakeAccessibleSelection : public AccessibleSelection {
public:
    AccessibleSelectionReading reading;
    qint64 askedProcess = 0;

    AccessibleSelectionReading read(qint64 processId, int longest) override
    {
        askedProcess = processId;
        AccessibleSelectionReading answer = reading;
        answer.text.truncate(longest);
        return answer;
    }
};

} // namespace Platform::Fake
