/*
 * Tests a field's JSON value against its declared bounds and null rule before the codec reads it.
 * CheckFieldRule walks nested arrays down to single values, lets Inside judge each number, and
 * words the error with Describe, which prints bounds through Number. False means the errors are
 * already recorded.
 */
#include "engine/content/FieldRule.h"

#include <cmath>
#include <cstdio>

#include "engine/content/Fields.h"
#include "engine/content/LoadContext.h"

namespace engine {
namespace {

std::string Number(double v) {
    char text[32];
    // Whole numbers in full ("1000000", "4294967295"), others as short as they read ("0.5", "1e-06").
    if (std::abs(v) < 1e15 && v == std::trunc(v))
        std::snprintf(text, sizeof text, "%.0f", v);
    else
        std::snprintf(text, sizeof text, "%g", v);
    return text;
}

bool Inside(double v, const FieldRule& rule) {
    // Comparisons are negated so that NaN, which compares false with everything, falls outside any
    // bound that is set.
    if (rule.low && (rule.lowOpen ? !(v > *rule.low) : !(v >= *rule.low))) return false;
    if (rule.high && (rule.highOpen ? !(v < *rule.high) : !(v <= *rule.high))) return false;
    return true;
}

}  // namespace

std::string FieldRule::Describe() const {
    if (low && high && !lowOpen && !highOpen) return "from " + Number(*low) + " to " + Number(*high);
    std::string out;
    if (low) out = lowOpen ? "above " + Number(*low) : Number(*low) + " or more";
    if (high) {
        if (!out.empty()) out += " and ";
        out += highOpen ? "below " + Number(*high) : Number(*high) + " or less";
    }
    return out;
}

bool CheckFieldRule(const nlohmann::json& value, const FieldRule& rule, const FieldPlace& place) {
    if (rule.empty()) return true;
    if (value.is_null()) {
        if (!rule.noNulls) return true;
        place.Error("expected a value here, got null; name an object or asset, or remove the entry");
        return false;
    }
    if (value.is_array()) {
        bool ok = true;
        // The recursive call stands left of && so that it still runs once ok is false: [-1, 5, -2]
        // under AtLeast(0) reports entries 0 and 2.
        for (size_t i = 0; i < value.size(); ++i) ok = CheckFieldRule(value[i], rule, place.Child(i)) && ok;
        return ok;
    }
    if (!value.is_number() || (!rule.low && !rule.high)) return true;
    if (Inside(value.get<double>(), rule)) return true;
    place.Error(std::string(rule.integer ? "expected an integer " : "expected a number ") + rule.Describe() +
                (rule.boundsByDefault ? " (nothing in the game is larger)" : "") + Got(value));
    return false;
}

}  // namespace engine
