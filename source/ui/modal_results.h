#pragma once

// Result codes shared by the program's dialogs. The values are fixed because callers branch on them
// (the no-connection dialog reuses 6 and 4 for its own two choices).
namespace ModalResult
{
inline constexpr int None = 0;
inline constexpr int Ok = 1; // also Save and Proceed
inline constexpr int Cancel = 2;
inline constexpr int Restore = 4;
inline constexpr int SaveAndProcess = 6;
inline constexpr int Change = 6;
} // namespace ModalResult
