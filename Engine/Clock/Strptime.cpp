/*
 * Hands the call to the platform's strptime_l unchanged, locale included.
 */
#include "Engine/Clock/Strptime.h"

namespace Engine {

const char* Strptime(const char* text, const char* format, struct tm* fields, locale_t locale) {
    return strptime_l(text, format, fields, locale);
}

}  // namespace Engine
