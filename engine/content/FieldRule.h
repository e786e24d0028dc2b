#pragma once
// What a field accepts beyond its type, declared with the field (Fields.h):
//
//     f.Field("fieldOfView", &Camera::fieldOfView, engine::Above(0).Below(180));
//     f.Field("needPeopleNumber", &Targe::needPeopleNumber_, engine::AtLeast(0));
//     f.Field("levelPrefabContainer", &LevelManager::levelPrefabContainer, engine::NoNulls());
//
// A bound applies to every number of the value: the number itself, each component of a vector, each
// entry of a list. A value outside is reported like any other content error ("expected a number above 0
// and below 180, got 180").
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {

struct FieldPlace;

struct FieldRule {
    std::optional<double> low, high;  // bounds
    bool lowOpen = false, highOpen = false;
    bool noNulls = false;  // null (no object, no asset) is refused, in the value and in each list entry
    bool integer = false;  // set by the field list: the numbers are whole (for the message)
    bool boundsByDefault = false;  // set by the field list: the bounds are every field's, not this one's

    FieldRule& Below(double v) { return SetHigh(v, true); }
    FieldRule& AtMost(double v) { return SetHigh(v, false); }
    bool empty() const { return !low && !high && !noNulls; }
    // "above 0 and below 180", "from 0 to 2", "0 or more"
    std::string Describe() const;

private:
    FieldRule& SetHigh(double v, bool open) {
        high = v;
        highOpen = open;
        return *this;
    }
};

inline FieldRule AtLeast(double v) {
    FieldRule r;
    r.low = v;
    return r;
}
inline FieldRule Above(double v) {
    FieldRule r;
    r.low = v;
    r.lowOpen = true;
    return r;
}
inline FieldRule Between(double low, double high) {
    return AtLeast(low).AtMost(high);
}
inline FieldRule NoNulls() {
    FieldRule r;
    r.noNulls = true;
    return r;
}

// Checks `value` against `rule`, reporting each number outside it (and each refused null) at its place.
// Values of another kind are left to the field's reader. False when anything was reported.
bool CheckFieldRule(const nlohmann::json& value, const FieldRule& rule, const FieldPlace& place);

}  // namespace engine
