#pragma once
// Strptime: strptime_l of the platform, as RegionalSettings needs it: fields are
// read as written and never normalised (the month's day 30 of February stays an
// impossible date for the caller to reject). glibc's does that; the web libc's
// normalises, so the browser build parses with a strict reader of its own.

#include <locale.h>
#include <time.h>

namespace Engine {

// Returns the first character not read, or nullptr when `text` does not match.
const char* Strptime(const char* text, const char* format, struct tm* fields, locale_t locale);

}  // namespace Engine
