#include "platform/Background.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

void YieldToTheWindow()
{
    // Not the idle class: on a machine busy with something else the work would then never end.
    const auto thread = static_cast<id_t>(syscall(SYS_gettid));
    if (getpriority(PRIO_PROCESS, thread) < 10)
        setpriority(PRIO_PROCESS, thread, 10);
}
