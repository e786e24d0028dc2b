#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/content/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

constexpr float kFadeSeconds = 0.15f;
constexpr float kTwoPi = glm::two_pi<float>();
const char* const kPartNames[] = {"body", "head", "arm_l", "arm_r", "leg_l", "leg_r", "lid"};
static_assert(std::size(kPartNames) == std::tuple_size_v<Animator::ClipPose>, "one pose per part kind");

Transform* FindDescendant(Transform& root, std::string_view name) {
    for (Transform* child : root.children()) {
        if (child->gameObject().name() == name) return child;
        if (Transform* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

void AnimatorState::DeclareFields(FieldList<AnimatorState>& f) {
    f.Field("parameter", &AnimatorState::parameter);
    f.Field("clip", &AnimatorState::clip);
}

void Animator::DeclareFields(FieldList<Animator>& f) {
    f.Field("defaultClip", &Animator::defaultClip);
    f.Field("states", &Animator::states);
    f.Field("speed", &Animator::speed);
}

Animator::ClipKind Animator::ClipOf(std::string_view clip) {
    if (clip == "walk") return ClipKind::Walk;
    if (clip == "run") return ClipKind::Run;
    if (clip == "push") return ClipKind::Push;
    if (clip == "idle") return ClipKind::Idle;
    if (clip == "cheer") return ClipKind::Cheer;
    if (clip == "open") return ClipKind::Open;
    return ClipKind::None;
}

Animator::PartPose Animator::Evaluate(std::string_view clip, std::string_view part, float t) {
    for (size_t i = 0; i < std::size(kPartNames); ++i)
        if (part == kPartNames[i]) return Evaluate(ClipOf(clip), static_cast<PartKind>(i), t);
    return {};
}

Animator::PartPose Animator::Evaluate(ClipKind clip, PartKind part, float t) {
    return Sample(clip, t)[static_cast<size_t>(part)];
}

// Every part of a clip at once: the parts of a clip share its phase, so each sine is taken once.
Animator::ClipPose Animator::Sample(ClipKind clip, float t) {
    ClipPose pose{};
    auto at = [&pose](PartKind part) -> PartPose& { return pose[static_cast<size_t>(part)]; };
    // A limb swinging back and forth, `side` +1 for the left one: left and right in opposite phase.
    auto swing = [](float degrees, float side, float sine) {
        PartPose p;
        p.euler.x = degrees * side * sine;
        return p;
    };
    switch (clip) {
        case ClipKind::Walk:
        case ClipKind::Run: {
            const bool run = clip == ClipKind::Run;
            const float hz = run ? 2.6f : 1.8f;
            const float sine = std::sin(kTwoPi * hz * t);
            const float legs = run ? 50.0f : 35.0f;
            const float arms = run ? 45.0f : 30.0f;
            at(PartKind::LegL) = swing(legs, 1.0f, sine);
            at(PartKind::LegR) = swing(legs, -1.0f, sine);
            at(PartKind::ArmL) = swing(arms, -1.0f, sine);
            at(PartKind::ArmR) = swing(arms, 1.0f, sine);
            // Two bobs per stride, a forward lean when running.
            PartPose torso;
            torso.offset.y = (run ? 0.07f : 0.04f) * std::abs(sine);
            if (run) torso.euler.x = 12.0f;
            at(PartKind::Body) = at(PartKind::Head) = torso;
            return pose;
        }
        case ClipKind::Push: {
            const float hz = 1.4f;
            const float phase = kTwoPi * hz * t;
            const float sine = std::sin(phase);
            at(PartKind::ArmL).euler.x = -85.0f + 8.0f * std::sin(phase + 0.0f);
            at(PartKind::ArmR).euler.x = -85.0f + 8.0f * std::sin(phase + glm::pi<float>());
            at(PartKind::LegL) = swing(20.0f, 1.0f, sine);
            at(PartKind::LegR) = swing(20.0f, -1.0f, sine);
            PartPose torso;
            torso.euler.x = 15.0f;
            torso.offset.z = 0.05f;
            torso.offset.y = 0.02f * std::abs(sine);
            at(PartKind::Body) = at(PartKind::Head) = torso;
            return pose;
        }
        case ClipKind::Cheer: {
            const float hz = 2.0f;
            const float arm = 180.0f + 20.0f * std::sin(kTwoPi * hz * t);
            at(PartKind::ArmL).euler = {arm, 0.0f, 15.0f};
            at(PartKind::ArmR).euler = {arm, 0.0f, -15.0f};
            at(PartKind::Body).offset.y = at(PartKind::Head).offset.y =
                0.12f * std::abs(std::sin(kTwoPi * hz * 0.5f * t));
            return pose;
        }
        case ClipKind::Idle: {
            const float sine = std::sin(kTwoPi * 0.5f * t);
            at(PartKind::Body).offset.y = at(PartKind::Head).offset.y = 0.01f * sine;
            at(PartKind::ArmL).euler.z = 4.0f * sine;
            at(PartKind::ArmR).euler.z = -4.0f * sine;
            return pose;
        }
        case ClipKind::Open: {
            // The lid swings up about its hinge over 0.6 s, overshoots a little and settles open.
            const float u = std::clamp(t / 0.6f, 0.0f, 1.0f);
            const float c = 1.70158f;  // out-back
            const float back = 1.0f + (c + 1.0f) * std::pow(u - 1.0f, 3.0f) + c * std::pow(u - 1.0f, 2.0f);
            at(PartKind::Lid).euler.x = -110.0f * back;
            return pose;
        }
        case ClipKind::None:
            return pose;
    }
    return pose;
}

void Animator::SetBool(std::string_view name, bool value) {
    for (auto& [key, v] : bools_)
        if (key == name) {
            if (v != value) choiceStale_ = true;
            v = value;
            return;
        }
    bools_.emplace_back(std::string(name), value);
    stateBools_.clear();  // a new parameter: looked up again
}

bool Animator::GetBool(std::string_view name) const {
    for (const auto& [key, v] : bools_)
        if (key == name) return v;
    return false;
}

void Animator::Resolve() {
    choiceStale_ = true;
    kindsStale_ = true;
    clipKinds_.clear();
    clipKinds_.push_back(ClipOf(defaultClip));
    resolvedDefault_ = defaultClip;
    for (const AnimatorState& s : states) clipKinds_.push_back(ClipOf(s.clip));
    stateBools_.clear();
    for (const AnimatorState& s : states) {
        int index = -1;
        for (size_t b = 0; b < bools_.size() && index < 0; ++b)
            if (bools_[b].first == s.parameter) index = static_cast<int>(b);
        stateBools_.push_back(index);
    }
}

// Content sets the clips before the first frame; tests and code may still set the default clip later.
bool Animator::Resolved() const {
    return stateBools_.size() == states.size() && clipKinds_.size() == states.size() + 1 &&
           resolvedDefault_ == defaultClip;
}

int Animator::ChooseState() {
    if (!Resolved()) Resolve();
    if (!choiceStale_) return chosen_;  // no parameter has changed since
    chosen_ = -1;
    for (size_t i = 0; i < states.size() && chosen_ < 0; ++i)
        if (stateBools_[i] >= 0 && bools_[stateBools_[i]].second) chosen_ = static_cast<int>(i);
    choiceStale_ = false;
    return chosen_;
}

Animator::ClipKind Animator::KindOf(int state) const {
    return state >= 0 && state < static_cast<int>(states.size()) ? clipKinds_[state + 1] : clipKinds_[0];
}

const std::string& Animator::ClipName(int state) const {
    if (state >= 0 && state < static_cast<int>(states.size())) return states[state].clip;
    return defaultClip;
}

void Animator::Create() {
    partCount_ = 0;
    Transform* body = nullptr;
    for (const char* const& name : kPartNames) {
        Transform* t = FindDescendant(transform(), name);
        if (!t) continue;
        const auto kind = static_cast<PartKind>(&name - kPartNames);
        if (kind == PartKind::Body) body = t;
        // A head below the body already moves with it; posing it too would double the bob.
        if (kind == PartKind::Head && body && t->IsChildOf(*body)) continue;
        partObjects_[partCount_] = Ref<SceneObject>(&t->gameObject());
        parts_[partCount_++] = {t, t->localRotation(), t->localPosition(), kind};
    }
    partsCheckedAt_ = transform().departuresBelow();
}

void Animator::DropDepartedParts() {
    // Only when something has left the tree below: a crowd's animators would otherwise ask after every
    // part of every person every frame.
    const std::uint32_t departures = transform().departuresBelow();
    if (departures == partsCheckedAt_) return;
    partsCheckedAt_ = departures;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < partCount_; ++i) {
        if (!partObjects_[i] || !parts_[i].transform->IsChildOf(transform())) continue;
        parts_[kept] = parts_[i];
        partObjects_[kept++] = partObjects_[i];
    }
    std::fill(parts_.begin() + kept, parts_.begin() + partCount_, Part{});
    std::fill(partObjects_.begin() + kept, partObjects_.begin() + partCount_, Ref<SceneObject>{});
    partCount_ = kept;
}

void Animator::OnEnable() {
    // Enabling starts the clip from its beginning.
    current_ = ChooseState();
    previous_ = current_;
    kindsStale_ = true;
    time_ = 0.0f;
    previousTime_ = 0.0f;
    fade_ = 1.0f;
    Pose();
}

void Animator::Step(float dt) {
    const int state = ChooseState();
    if (state != current_) kindsStale_ = true;
    if (state != current_ && ClipName(state) != ClipName(current_)) {
        previous_ = current_;
        previousTime_ = time_;
        current_ = state;
        time_ = 0.0f;
        fade_ = 0.0f;
    } else {
        current_ = state;
    }
    const float step = std::max(dt, 0.0f) * speed;
    time_ += step;
    previousTime_ += step;
    fade_ = std::min(1.0f, fade_ + std::max(dt, 0.0f) / kFadeSeconds);
    Pose();
}

// Both callers choose the state first, which resolves what Pose reads.
void Animator::Pose() {
    if (kindsStale_) {
        currentKind_ = KindOf(current_);
        previousKind_ = KindOf(previous_);
        kindsStale_ = false;
    }
    DropDepartedParts();
    // The parts' transforms lie apart on the heap: ask for all of them before the clip is sampled.
    for (std::size_t i = 0; i < partCount_; ++i) __builtin_prefetch(parts_[i].transform);
    const bool fading = fade_ < 1.0f;
    const ClipPose now = Sample(currentKind_, time_);
    const ClipPose before = fading ? Sample(previousKind_, previousTime_) : ClipPose{};
    for (std::size_t i = 0; i < partCount_; ++i) {
        const Part& part = parts_[i];
        Transform* t = part.transform;
        PartPose p = now[static_cast<size_t>(part.kind)];
        if (fading) {
            const PartPose& q = before[static_cast<size_t>(part.kind)];
            p.euler = glm::mix(q.euler, p.euler, fade_);
            p.offset = glm::mix(q.offset, p.offset, fade_);
        }
        t->SetLocalPosition(part.restPosition + p.offset);
        if (p.euler.y == 0.0f && p.euler.z == 0.0f) {
            // The common case, a swing about x alone: one axis rotation instead of three.
            t->SetLocalRotation(p.euler.x == 0.0f
                                    ? part.restRotation
                                    : part.restRotation *
                                          glm::angleAxis(glm::radians(p.euler.x), glm::vec3(1, 0, 0)));
        } else {
            t->SetLocalRotation(part.restRotation * EulerToQuat(p.euler));
        }
    }
}

// A crowd's animators are walked one after another, each reading its own state, its object's transform
// and five part transforms, all in different places: the walk lets them ask for those ahead of time.
void Animator::ComingUp(bool near) const {
    if (!near) {
        const char* self = reinterpret_cast<const char*>(this);
        const char* end = reinterpret_cast<const char*>(parts_.data() + parts_.size());  // reads nothing
        for (const char* line = self + 64; line < end; line += 64) __builtin_prefetch(line);
        return;
    }
    __builtin_prefetch(&transform());
    for (std::size_t i = 0; i < partCount_; ++i) __builtin_prefetch(parts_[i].transform);
}

void Animator::Update() {
    Step(scene().engine().time().deltaTime());
}

}  // namespace engine
