#include "Support/TemporaryHome.h"

TemporaryHome::TemporaryHome()
    : m_previous(qgetenv("TESSARY_HOME"))
    , m_hadPrevious(qEnvironmentVariableIsSet("TESSARY_HOME"))
{
    qputenv("TESSARY_HOME", m_folder.path().toUtf8());
}

TemporaryHome::~TemporaryHome()
{
    if (m_hadPrevious)
        qputenv("TESSARY_HOME", m_previous);
    else
        qunsetenv("TESSARY_HOME");
}
