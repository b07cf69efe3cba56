#include "Features/Hub/UI/HubSettingsView.h"

#include "Features/Hub/HubSettingsModel.h"
#include "../StagedActionBindings.h"
#include "Shell/Favourites/FavouriteEntry.h"
#include "Support/DrawnColours.h"
#include "Support/ShownPicture.h"
#include "UI/Panel/DraggableRow.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDropEvent>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Features::Hub;

namespace {

QAbstractButton* hubPaneButton(QWidget& view, const QString& text)
{
    for (QAbstractButton* button : view.findChildren<QAbstractButton*>())
        if (button->text() == text || button->accessibleName() == text)
            return button;
    return nullptr;
}

} // namespace

TEST(HubSettingsView, RowsMoveAndRemoveTheirFavouriteAndTheSuggestionsReportShows)
{
    StagedActionBindings bindings;
    QStringList favourites{QStringLiteral("hub.tool.notes"), QStringLiteral("hub.tool.timer")};
    QList<Shell::HubDestination> places;
    for (const char* name : {"Notes", "Timer"}) {
        Shell::HubDestination place;
        place.title = QString::fromLatin1(name);
        place.id = QStringLiteral("tool.") + place.title.toLower();
        places.append(place);
    }
    auto model = std::make_unique<HubSettingsModel>(HubSettingsModel::Collaborators{
        .bindings = bindings,
        .hubShortcut = {},
        .saveHubShortcut = [](const auto&) { return true; },
        .favourites = [&] { return favourites; },
        .commitFavourites = [&](const QStringList& ids) { favourites = ids; },
        .defaultFavourites = [] { return QStringList(); },
    });
    HubSettingsView view(std::move(model), HubSettingsView::Dependencies{
                                               .destinations = [&] { return places; },
                                               .entries = [&] {
                                                   QList<Shell::FavouriteEntry> entries;
                                                   for (const QString& id : favourites)
                                                       for (const auto& place : places)
                                                           if (QStringLiteral("hub.") + place.id == id)
                                                               entries.append({id, place.title, {}, {}, {}, place});
                                                   return entries;
                                               },
                                               .favourites = [&] { return favourites; },
                                               .commitFavourites = [&](const QStringList& ids) { favourites = ids; },
                                               .binding = [](const QString&) { return HubSettingsView::Shortcut(); },
                                               .isUnavailable = [](const QString&) { return false; },
                                               .showHub = {},
                                           });
    ASSERT_NE(hubPaneButton(view, "Move Notes up"), nullptr);
    EXPECT_FALSE(hubPaneButton(view, "Move Notes up")->isEnabled());
    EXPECT_FALSE(hubPaneButton(view, "Move Timer down")->isEnabled());
    hubPaneButton(view, "Move Timer up")->click();
    EXPECT_EQ(favourites, (QStringList{"hub.tool.timer", "hub.tool.notes"}));
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Notes dragged above Timer: the shown rows swap, the id no row shows
    // keeps its place.
    favourites = {"hub.tool.timer", "palette.gone", "hub.tool.notes"};
    view.refresh();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    view.resize(560, view.sizeHint().height());
    view.show();
    QCoreApplication::processEvents();
    // The row class declares no meta-object of its own: found by its C++ type.
    QList<UI::DraggableRow*> rows;
    for (QWidget* widget : view.findChildren<QWidget*>())
        if (auto* row = dynamic_cast<UI::DraggableRow*>(widget))
            rows.append(row);
    ASSERT_EQ(rows.size(), 2);
    QWidget* list = rows[0]->parentWidget();
    std::unique_ptr<QMimeData> notesRow(rows[1]->makeDragData());
    const QPoint above(20, rows[0]->geometry().top() + 2);
    QDragEnterEvent enter(above, Qt::MoveAction, notesRow.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(above, Qt::MoveAction, notesRow.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list, &drop);
    EXPECT_EQ(favourites, (QStringList{"hub.tool.notes", "palette.gone", "hub.tool.timer"}));
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    favourites = {"hub.tool.timer", "hub.tool.notes"};
    view.refresh();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    hubPaneButton(view, "Use Suggested Shortcuts")->click();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(view.reportText(), QStringLiteral("Bound: Timer Ctrl+Alt+Super+T, Notes Ctrl+Alt+Super+N."));
    // The pane as shown, with the report drawn under the button.
    const QImage picture = shownPicture(view, {560, 0}, QStringLiteral("hub-pane-report.png"));
    const QLabel* report = nullptr;
    for (const QLabel* label : view.findChildren<QLabel*>())
        if (label->text() == view.reportText() && label->isVisibleTo(&view))
            report = label;
    ASSERT_NE(report, nullptr);
    EXPECT_GT(coloursIn(picture, drawnRect(view, *report, picture)), 4) << "the report is not drawn";
    hubPaneButton(view, "Remove Notes from Favourites")->click();
    EXPECT_EQ(favourites, QStringList{"hub.tool.timer"});
}
