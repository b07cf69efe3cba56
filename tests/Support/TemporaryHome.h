#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// Points the support folder (TESSARY_HOME) at a fresh folder for one test and
// puts the previous value back afterwards.
class TemporaryHome {
public:
    TemporaryHome();
    ~TemporaryHome();

    QString path() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
    QByteArray m_previous;
    bool m_hadPrevious;
};
