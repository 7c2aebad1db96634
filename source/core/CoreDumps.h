#pragma once

// Keeps the process's memory, which holds the book's password while it is open, out of core
// dumps and out of other processes of the same user (ptrace, /proc/PID/mem).
namespace CoreDumps {

// Turns core dumps off for this process and its children. Returns false when the system refused.
bool disable() noexcept;

} // namespace CoreDumps
