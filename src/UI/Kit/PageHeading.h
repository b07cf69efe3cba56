#pragma once

#include <QLabel>

namespace UI {

// A section heading inside a page: the title as given, small, semibold and
// dimmed, with no padding of its own.
class PageHeading : public QLabel {
public:
    explicit PageHeading(const QString& title, QWidget* parent = nullptr);
};

} // namespace UI
