#include <emscripten.h>

#include <cstdlib>

#include "Engine/Clock/LocaleInfo.h"

namespace Engine::LocaleInfo {

// NOTE: the page builds the pattern from how the browser's Intl writes a known date
// and time (Module.duckLocaleFormat in web/pre.js); a language it does not know gives "".
std::string Format(nl_item item, locale_t, const std::string& localeName) {
    if (item != D_FMT && item != T_FMT) return {};
    char* text = reinterpret_cast<char*>(
        EM_ASM_INT({ return Module.duckLocaleFormat ? Module.duckLocaleFormat(UTF8ToString($0), $1) : 0; },
                   localeName.c_str(), item == T_FMT ? 1 : 0));
    if (!text) return {};
    std::string format(text);
    std::free(text);
    return format;
}

bool Known(const std::string& localeName) {
    return !Format(D_FMT, nullptr, localeName).empty();
}

}  // namespace Engine::LocaleInfo
