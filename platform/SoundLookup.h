// Where a sound named without a folder is found.
#pragma once

#include <QString>

namespace trivo {

// The path of `file` in workDir, else in programDir; empty when neither holds such a file.
// Only the file's own name counts: any folder part is dropped, so a name can never reach
// outside those two folders.
QString LocateSoundFile(const QString& file, const QString& workDir, const QString& programDir);

}  // namespace trivo
