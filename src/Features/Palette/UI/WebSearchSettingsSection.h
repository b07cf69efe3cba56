#pragma once

#include "Features/Palette/WebSearchSettings.h"

#include <QGroupBox>
#include <QPointer>

class QAbstractButton;
class QComboBox;
class QVBoxLayout;

namespace Features::Palette {

class AddWebSearchSheet;

// "Web searches": the default engine, one row per custom search with its
// remove button, and "Add Search…", which opens the sheet.
class WebSearchSettingsSection : public QGroupBox {
public:
    explicit WebSearchSettingsSection(Core::Defaults& defaults, QWidget* parent = nullptr);

    const WebSearchSettings& settings() const { return m_settings; }
    QComboBox* picker() const { return m_picker; }
    // The custom rows' remove buttons, in row order.
    QList<QAbstractButton*> removeButtons() const;
    // Opens the sheet (the "Add Search…" button's action) and gives it.
    AddWebSearchSheet* openAddSheet();
    AddWebSearchSheet* addSheet() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showChoices();
    void showRows();

    WebSearchSettings m_settings;
    QComboBox* m_picker = nullptr;
    QVBoxLayout* m_rows = nullptr;
    QPointer<AddWebSearchSheet> m_sheet;
};

} // namespace Features::Palette
