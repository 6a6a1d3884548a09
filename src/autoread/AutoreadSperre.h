#pragma once
// A lock per Autoread job, so that the program and `ostrani-cli autoread`
// never run the same job at once: a lock file named after the job in a
// folder beside the settings. A lock left by a process that has ended is
// taken over.
#include <QLockFile>
#include <QString>

#include <memory>

namespace autoreadsperre {

// The folder of the lock files: the settings folder of the program.
QString standardOrdner();
// The lock of the job named `auftrag`, held until the result is destroyed;
// null when another process holds it (or the folder cannot be used).
std::unique_ptr<QLockFile> versuchen(const QString &ordner, const QString &auftrag);

} // namespace autoreadsperre
