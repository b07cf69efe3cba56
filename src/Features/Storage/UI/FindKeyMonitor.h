#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace Features::Storage {

class FindPageModel;

// The Find page's keys, read by an application event filter while the page
// is shown, so the arrows move the list even while the field has the focus.
class FindKeyMonitor : public QObject {
    Q_OBJECT
public:
    FindKeyMonitor(FindPageModel& model, QWidget& page, QObject* parent = nullptr);
    ~FindKeyMonitor() override;

    // Installing twice installs once; stopping without a start does nothing.
    void start();
    void stop();
    bool isInstalled() const { return m_installed; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FindPageModel& m_model;
    QPointer<QWidget> m_page;
    bool m_installed = false;
};

} // namespace Features::Storage
