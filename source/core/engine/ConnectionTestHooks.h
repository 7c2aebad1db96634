#pragma once

#include <QString>
#include <functional>

// Lets tests make a step of a file conversion fail, to prove that the file is never left
// half-converted. Unset in the program.
namespace ConnectionTestHooks {

// Called before each step of a password change that swaps files: "export", "swap-out", "swap-in".
// Throwing from it makes that step fail.
extern std::function<void(const QString &step)> beforeStep;

} // namespace ConnectionTestHooks
