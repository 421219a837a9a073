/*
 * Parses date text by walking the format and the text together: Pattern matches spaces and
 * literals and passes each % directive to Directive, which reads digits through Number or calls
 * Pattern again for composites such as %T. A null pointer means no match and travels back up to
 * Strptime. Numbers are stored without range checks, apart from the 12-hour clock's hour.
 */
#include <cctype>
#include <cstring>

#include "Engine/Clock/Strptime.h"

namespace Engine {
namespace {

// Reads 1..maxDigits digits (as strptime does) into `out`.
const char* Number(const char* p, int maxDigits, int& out) {
    int value = 0, digits = 0;
    // Stopping at maxDigits lets fields touch: %Y%m on "202612" reads 2026, then 12.
    while (digits < maxDigits && *p >= '0' && *p <= '9') {
        value = value * 10 + (*p - '0');
        ++p;
        ++digits;
    }
    if (digits == 0) return nullptr;
    out = value;
    return p;
}

const char* Directive(const char* p, char d, struct tm* t, int& hour12, int& pm);

const char* Pattern(const char* p, const char* f, struct tm* t, int& hour12, int& pm) {
    // A failed directive leaves p null, which ends the loop before p is read again.
    for (; p && *f; ++f) {
        // Space in the format matches any run of spaces in the text, even none.
        if (std::isspace(static_cast<unsigned char>(*f))) {
            while (std::isspace(static_cast<unsigned char>(*p))) ++p;
        } else if (*f == '%' && f[1]) {
            ++f;
            if (*f == 'E' || *f == 'O') ++f;  // alternative forms read as the plain ones
            if (!*f) return nullptr;
            p = Directive(p, *f, t, hour12, pm);
        } else {
            if (*p != *f) return nullptr;
            ++p;
        }
    }
    return p;
}

// The directives the C formats and the browser's date formats use; others do not match.
const char* Directive(const char* p, char d, struct tm* t, int& hour12, int& pm) {
    int v = 0;
    switch (d) {
        case 'd':
        case 'e':
            while (*p == ' ') ++p;
            if (!(p = Number(p, 2, v))) return nullptr;
            t->tm_mday = v;
            return p;
        case 'm':
            if (!(p = Number(p, 2, v))) return nullptr;
            // tm_mon counts from 0, so "12" is stored as 11.
            t->tm_mon = v - 1;
            return p;
        case 'Y':
            if (!(p = Number(p, 4, v))) return nullptr;
            t->tm_year = v - 1900;
            return p;
        case 'y':
            if (!(p = Number(p, 2, v))) return nullptr;
            t->tm_year = v < 69 ? v + 100 : v;  // POSIX: 69..99 are 19xx, 00..68 are 20xx
            return p;
        case 'H':
            if (!(p = Number(p, 2, v))) return nullptr;
            t->tm_hour = v;
            return p;
        case 'I':
            if (!(p = Number(p, 2, v))) return nullptr;
            hour12 = v;
            return p;
        case 'M':
            if (!(p = Number(p, 2, v))) return nullptr;
            t->tm_min = v;
            return p;
        case 'S':
            if (!(p = Number(p, 2, v))) return nullptr;
            t->tm_sec = v;
            return p;
        case 'p':
            if (strncasecmp(p, "AM", 2) == 0)
                pm = 0;
            else if (strncasecmp(p, "PM", 2) == 0)
                pm = 1;
            else
                return nullptr;
            return p + 2;
        case 'D':
            return Pattern(p, "%m/%d/%y", t, hour12, pm);
        case 'T':
            return Pattern(p, "%H:%M:%S", t, hour12, pm);
        case 'R':
            return Pattern(p, "%H:%M", t, hour12, pm);
        case 'F':
            return Pattern(p, "%Y-%m-%d", t, hour12, pm);
        case '%':
            return *p == '%' ? p + 1 : nullptr;
        default:
            return nullptr;
    }
}

}  // namespace

const char* Strptime(const char* text, const char* format, struct tm* fields, locale_t) {
    // -1 means not read. The two are combined only after the whole match, since %p may stand
    // before or after %I.
    int hour12 = -1, pm = -1;
    const char* rest = Pattern(text, format, fields, hour12, pm);
    if (!rest) return nullptr;
    if (hour12 >= 0) {
        if (hour12 < 1 || hour12 > 12) return nullptr;
        // 12 AM gives 12 % 12 + 0 = 0, 12 PM gives 12 and 3 PM gives 15; without %p the hour
        // counts as AM. This replaces an hour read by %H.
        fields->tm_hour = hour12 % 12 + (pm == 1 ? 12 : 0);
    }
    return rest;
}

}  // namespace Engine
