#pragma once

#include <QString>

// Opens an address or a file with the user's default program. The outcome is not examined: the
// desktop reports a failure in its own way. Never runs a shell command line.
void ShellOpen(const QString &target);
