#pragma once

#include "ImportReceipt.h"

#include <functional>

class Connection;
class ImportPreview;

// Stores the ticked rows of a preview, and the categories they need, in one database transaction.
namespace ImportWriter {

// Called now and then with the rows stored so far and the rows to store; returning false stops
// the import, and nothing of it is stored.
using Progress = std::function<bool(int done, int total)>;

// Returns what was stored (empty when nothing was ticked, `cancelled` when stopped). Throws
// DbError; the book is then unchanged.
ImportReceipt write(Connection &connection, const ImportPreview &preview, const Progress &progress = {});

} // namespace ImportWriter
