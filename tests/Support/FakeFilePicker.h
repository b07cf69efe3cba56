#pragma once

#include "UI/Kit/FilePicker.h"

#include <QList>

// Answers every chooser with what the test set, and keeps what was asked.
class FakeFilePicker final : public UI::FilePicker {
public:
    // What the next calls answer; empty is a cancel.
    QStringList answer;
    QList<UI::FilePickerRequest> asked;

    QStringList openFiles(QWidget*, const UI::FilePickerRequest& request) override
    {
        asked.append(request);
        return answer;
    }
    QString chooseFolder(QWidget*, const UI::FilePickerRequest& request) override
    {
        asked.append(request);
        return answer.value(0);
    }
    QString saveFile(QWidget*, const UI::FilePickerRequest& request) override
    {
        asked.append(request);
        return answer.value(0);
    }
};
