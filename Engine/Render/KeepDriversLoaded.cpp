/*
 * Reopens each loaded object by its path, with flags that load nothing new.
 */
#include "Engine/Render/KeepDriversLoaded.h"

#include <dlfcn.h>
#include <link.h>

namespace Engine {

void KeepDriversLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) -> int {
            // The main program's name is empty and the vDSO's has no slash, so both are skipped.
            if (info->dlpi_name && info->dlpi_name[0] == '/')
                dlopen(info->dlpi_name,
                       RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);  // +1 reference, never dropped
            return 0;
        },
        nullptr);
}

}  // namespace Engine
