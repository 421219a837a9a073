#pragma once
// LocaleInfo: a locale's date (D_FMT) and time (T_FMT) formats as strftime
// patterns. On the desktop they come from the C library's locale data; the web
// libc has none, so the browser build asks the browser (Intl) for the language's
// formats ("de_DE.UTF-8" is asked as "de-DE").

#include <langinfo.h>
#include <locale.h>

#include <string>

namespace Engine::LocaleInfo {

// Empty when the platform does not know it.
std::string Format(nl_item item, locale_t locale, const std::string& localeName);

// Whether the platform has the locale's data, once newlocale() took the name. NOTE: the
// web libc's newlocale() takes any name, so there the browser is asked.
bool Known(const std::string& localeName);

}  // namespace Engine::LocaleInfo
