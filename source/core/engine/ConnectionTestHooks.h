#pragma once

#include <QString>
#include <functional>

// Lets tests make a step of a file conversion fail, to prove that the file is never left
// half-converted. Unset in the program.
namespace ConnectionTestHooks {

// Called before each step of the file operations. A password change: "export" (the new file is
// written), "verify" (it is opened), "link-old" (the book gets a second name), "swap-in" (the new
// file replaces the book), "reopen" (the book opens with the new password), "remove-old". A
// compacted copy: "compact-export", "compact-verify", "compact-rename". Throwing from it makes that step fail; a test
// may also end the process there.
extern std::function<void(const QString &step)> beforeStep;

} // namespace ConnectionTestHooks
