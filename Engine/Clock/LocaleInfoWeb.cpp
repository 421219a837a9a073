#include <emscripten.h>

#include <cstdlib>

#include "Engine/Clock/LocaleInfo.h"

namespace Engine::LocaleInfo {
namespace {

// NOTE: builds the pattern from how the browser writes a known date and time
// (22 Nov 2001, 15:04:05), part by part; a language it does not know gives "".
// Runs on the page's thread, where Intl is.
// clang-format off
EM_JS(char*, BrowserFormat, (const char* name, int time), {
    var tag = UTF8ToString(name).split('.')[0].split('@')[0].replace('_', '-');
    if (tag === 'C' || tag === 'POSIX' || tag === '') return 0;
    try {
        if (Intl.DateTimeFormat.supportedLocalesOf([tag]).length === 0) return 0;
        var options = time ? { hour: '2-digit', minute: '2-digit', second: '2-digit' }
                           : { year: 'numeric', month: '2-digit', day: '2-digit' };
        var parts = new Intl.DateTimeFormat(tag, options).formatToParts(new Date(2001, 10, 22, 15, 4, 5));
        var map = { day: '%d', month: '%m', year: '%Y', minute: '%M', second: '%S', dayPeriod: '%p' };
        var hour12 = parts.some(function (p) { return p.type === 'dayPeriod'; });
        var out = '';
        for (var i = 0; i < parts.length; ++i) {
            var p = parts[i];
            if (p.type === 'literal') out += p.value.replace(/%/g, '%%').replace(/[\u200e\u200f\u202f\u00a0]/g, ' ');
            else if (p.type === 'hour') out += hour12 ? '%I' : '%H';
            else if (map[p.type]) out += map[p.type];
            else return 0;
        }
        var size = lengthBytesUTF8(out) + 1;
        var text = _malloc(size);
        stringToUTF8(out, text, size);
        return text;
    } catch (e) {
        return 0;
    }
});
// clang-format on

}  // namespace

std::string Format(nl_item item, locale_t, const std::string& localeName) {
    if (item != D_FMT && item != T_FMT) return {};
    char* text = BrowserFormat(localeName.c_str(), item == T_FMT ? 1 : 0);
    if (!text) return {};
    std::string format(text);
    std::free(text);
    return format;
}

}  // namespace Engine::LocaleInfo
