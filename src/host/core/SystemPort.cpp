/*
 * Maps a language to a fixed name; `Unknown` and a value outside the enumeration both reach the
 * last return, so there is always a name.
 */
#include <host/core/SystemPort.h>

namespace Host {

std::string_view NameOf(SystemLanguage language) {
    switch (language) {
    case SystemLanguage::English:
        return "English";
    case SystemLanguage::Japanese:
        return "Japanese";
    case SystemLanguage::ChineseSimplified:
        return "ChineseSimplified";
    case SystemLanguage::ChineseTraditional:
        return "ChineseTraditional";
    case SystemLanguage::Unknown:
        break;
    }
    return "Unknown";
}

} // namespace Host
