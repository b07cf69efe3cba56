#pragma once

#include "Features/Uninstaller/UI/UninstallReviewView.h"
#include "UI/Kit/WindowRoom.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace Features::Uninstaller {

class UninstallerService;

// The "Leftovers" window: the review of what an app thrown away left. One
// window, reused; each review starts with fresh ticks. Closing hides it.
class LeftoverReviewWindow {
public:
    explicit LeftoverReviewWindow(UninstallReviewView::Hooks hooks, UI::WindowRoom room = {});
    ~LeftoverReviewWindow();

    void show(UninstallerService& service);
    QWidget* window() const { return m_window.get(); }
    UninstallReviewView* review() const { return m_review; }

private:
    UninstallReviewView::Hooks m_hooks;
    const UI::WindowRoom m_room;
    std::unique_ptr<QWidget> m_window;
    QPointer<UninstallReviewView> m_review;
};

} // namespace Features::Uninstaller
