#include "Engine/Clock/LocaleInfo.h"

namespace Engine::LocaleInfo {

std::string Format(nl_item item, locale_t locale, const std::string&) {
    const char* text = locale ? nl_langinfo_l(item, locale) : nullptr;
    return text ? std::string(text) : std::string();
}

bool Known(const std::string&) {
    return true;  // newlocale() found the C library's data
}

}  // namespace Engine::LocaleInfo
