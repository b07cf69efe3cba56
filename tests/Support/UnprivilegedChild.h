#pragma once

#include <QStringList>

#include <functional>

// Runs `body` where the files a test made unreadable really are: as root,
// which reads every file, in a child process that first gives the trees in
// `ownedTrees` to an unprivileged user (nobody, 65534) and becomes that user;
// otherwise in this process. The child's failures show in the output and
// fail the test.
void runUnprivileged(const QStringList& ownedTrees, const std::function<void()>& body);
