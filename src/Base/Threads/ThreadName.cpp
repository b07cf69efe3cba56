#include "Base/Threads/ThreadName.h"

#include <QThread>

#include <pthread.h>

namespace Base {

void nameCurrentThread(const QString& label)
{
    QThread* thread = QThread::currentThread();
    if (thread->objectName() == label)
        return;
    thread->setObjectName(label);
    pthread_setname_np(pthread_self(), label.toUtf8().left(15).constData());
}

} // namespace Base
