#include "CoreDumps.h"

#include <sys/prctl.h>
#include <sys/resource.h>

namespace CoreDumps {

bool disable() noexcept
{
    // The limit also covers a dump handler that ignores the dumpable flag; the flag also covers a
    // handler that ignores the limit (a pipe in core_pattern).
    const rlimit none{0, 0};
    const bool limited = ::setrlimit(RLIMIT_CORE, &none) == 0;
    const bool undumpable = ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0;
    return limited && undumpable;
}

} // namespace CoreDumps
