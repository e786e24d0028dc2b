/*
 * Words the type and value parts of content error messages. A type is looked up in the running
 * engine's component registry, then among fixed words, and is demangled last, so a label comes out
 * even with no engine. Got renders a JSON value as a suffix for such a message.
 */
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/content/Template.h"
#include "engine/content/TypeNames.h"
#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"

namespace engine {
namespace {

std::string Demangled(const char* mangled) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence the free deleter; on failure the
    // mangled name stands in.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                std::free);
    std::string out = status == 0 && name ? name.get() : mangled;
    // A plain class name loses its namespaces ("content_test::Range" -> "Range").
    if (out.find('<') == std::string::npos)
        if (const size_t colons = out.rfind("::"); colons != std::string::npos) return out.substr(colons + 2);
    // Names with template arguments keep their other namespaces; these two prefixes go wherever
    // they occur: "std::vector<engine::Ref<game::A>>" becomes "std::vector<Ref<A>>".
    for (const char* prefix : {"engine::", "game::"}) {
        for (size_t at = out.find(prefix); at != std::string::npos; at = out.find(prefix))
            out.erase(at, std::char_traits<char>::length(prefix));
    }
    return out;
}

}  // namespace

std::string TypeLabelOf(std::type_index type) {
    if (Engine::HasCurrent())
        if (auto* content = Engine::Current().GetService<Content>()) {
            const std::string& name = content->registry().NameOf(type);
            if (!name.empty()) return name;
        }
    if (type == typeid(SceneObject)) return "object";
    if (type == typeid(Template)) return "template";
    if (type == typeid(bool)) return "boolean";
    if (type == typeid(std::string)) return "string";
    if (type == typeid(float) || type == typeid(double)) return "number";
    if (type == typeid(int) || type == typeid(long) || type == typeid(unsigned)) return "integer";
    return Demangled(type.name());
}

std::string TypeLabel(const std::type_info& type) {
    return TypeLabelOf(std::type_index(type));
}

}  // namespace engine

namespace engine {

std::string Got(const Json& value) {
    std::string shown;
    if (value.is_array())
        shown = "an array";
    else if (value.is_object())
        shown = "an object";
    else {
        // A long value is cut to 40 bytes of its JSON text: 50 plain letters dump as 52 with
        // quotes, so the opening quote and 39 letters remain before the dots.
        shown = value.dump();
        constexpr size_t kMax = 40;
        if (shown.size() > kMax) shown = shown.substr(0, kMax) + "...";
    }
    return ", got " + shown;
}

}  // namespace engine
