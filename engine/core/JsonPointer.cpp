/*
 * Escapes a key in one pass, so "a/~b" becomes "a~1~0b" with no tilde escaped twice.
 */
#include "engine/core/JsonPointer.h"

namespace engine {

std::string EscapePointerToken(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

}  // namespace engine
