#pragma once

#include "Features/Alerts/Health/HealthFinding.h"
#include "UI/MainWindow/RefreshToolbarButton.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QVBoxLayout;

namespace Features::Alerts {

class HealthCheck;

// The Health Check page: the headline, the findings with what to do about
// each (the ones to review first), and the toolbar button that runs the
// check again. Everything comes from the check's published report.
class HealthCheckView : public QWidget {
    Q_OBJECT
public:
    using OpenRemedy = std::function<void(HealthFinding::Remedy)>;

    HealthCheckView(HealthCheck& check, OpenRemedy open, QWidget* parent = nullptr);
    ~HealthCheckView() override;

    // Made as this view's child; the window's toolbar takes it over.
    UI::RefreshToolbarButton* toolbarButton() const { return m_refresh; }

private:
    void refresh();
    QWidget* row(const HealthFinding& finding);

    HealthCheck& m_check;
    OpenRemedy m_open;
    QLabel* m_header;
    QVBoxLayout* m_rows;
    QPointer<UI::RefreshToolbarButton> m_refresh;
};

} // namespace Features::Alerts
