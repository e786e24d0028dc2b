#pragma once
// A small procedural animation system. An animator plays one clip at a time on the children of its
// object, found by name (anywhere below it): the person template's "body", "head", "arm_l", "arm_r",
// "leg_l", "leg_r"; the reward box's "lid". Clips move those children relative to the pose they had
// when the animator was created, so the template's own layout is kept.
//
// Clips: "idle", "walk" (limbs swing, body bobs), "run" (faster, wider, leaning forward), "push"
// (arms forward, short steps, leaning into the push), "cheer" (arms up), "open" (the lid swings
// open once and stays open).
//
// Which clip plays comes from boolean parameters: the first entry of `states` whose parameter is
// true picks its clip, otherwise `defaultClip` plays. A change of clip cross-fades over 0.15 s. A
// disabled animator leaves the children where they are; enabling it starts its clip from the
// beginning (the reward box's animator is disabled in its template and enabling it opens the lid).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

template <class T>
class FieldList;
class Transform;

struct AnimatorState {
    std::string parameter;  // a boolean parameter
    std::string clip;
    static void DeclareFields(FieldList<AnimatorState>& f);
};

class Animator : public Component {
public:
    std::string defaultClip = "idle";
    std::vector<AnimatorState> states;  // e.g. [{"parameter": "Push", "clip": "push"}]
    float speed = 1.0f;                 // playback speed multiplier

    Animator() { AskForLookahead(); }
    static void DeclareFields(FieldList<Animator>& f);

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;  // false for a parameter never set

    // The clip playing now.
    const std::string& currentClip() const { return ClipName(current_); }
    // Seconds the current clip has played.
    float clipTime() const { return time_; }

    // Advances by `dt` seconds and poses the children (Update does this with the frame time).
    void Step(float dt);

    void Create() override;
    void OnEnable() override;
    void Update() override;

    // A clip's pose for one named part at time t: rotation (Euler degrees) and offset added to the
    // part's rest pose. Unknown clips and parts give no change.
    struct PartPose {
        glm::vec3 euler{0.0f};
        glm::vec3 offset{0.0f};
    };
    static PartPose Evaluate(std::string_view clip, std::string_view part, float t);

    enum class ClipKind : std::uint8_t { None, Idle, Walk, Run, Push, Cheer, Open };
    enum class PartKind : std::uint8_t { Body, Head, ArmL, ArmR, LegL, LegR, Lid };
    static ClipKind ClipOf(std::string_view clip);
    static PartPose Evaluate(ClipKind clip, PartKind part, float t);
    // Every part's pose of a clip at time t, by PartKind.
    using ClipPose = std::array<PartPose, 7>;
    static ClipPose Sample(ClipKind clip, float t);

private:
    // What a step reads of a part; the part's object, asked only after something left the tree below,
    // is kept apart (partObjects_).
    struct Part {
        Transform* transform = nullptr;
        glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 restPosition{0.0f};
        PartKind kind = PartKind::Body;
    };
    int ChooseState();  // index into states, or -1 for the default clip
    const std::string& ClipName(int state) const;
    ClipKind KindOf(int state) const;  // once resolved
    bool Resolved() const;
    // Looks up once what the per-frame steps would otherwise compare as strings: each state's clip kind
    // and the entry of its parameter in bools_.
    void Resolve();
    // Leaves out the parts destroyed or moved out from below this object since the last look.
    void DropDepartedParts();
    void Pose();
    void ComingUp(bool near) const override;

    // The members a step reads come first, next to the public fields it reads (a crowd poses thousands
    // of animators every frame, each a few cache lines apart from the next).
    std::string resolvedDefault_;      // the default clip clipKinds_ was made for
    std::vector<ClipKind> clipKinds_;  // the default clip's, then each state's
    std::vector<int> stateBools_;      // per state: index into bools_, or -1 for a parameter never set
    // Remembered between frames, so that a step reads no list of the animator's: the state the
    // parameters pick (again after a parameter changes) and the clip kinds of the current and previous
    // states.
    int chosen_ = -1;
    bool choiceStale_ = true;
    bool kindsStale_ = true;
    ClipKind currentKind_ = ClipKind::None;
    ClipKind previousKind_ = ClipKind::None;
    int current_ = -1;
    int previous_ = -1;
    float time_ = 0.0f;
    float previousTime_ = 0.0f;
    float fade_ = 1.0f;                 // 0..1 weight of the current clip against the previous one
    std::uint32_t partsCheckedAt_ = 0;  // the root's departuresBelow() when parts_ was last checked
    std::size_t partCount_ = 0;
    // Held in the animator itself, not in a list of its own elsewhere on the heap.
    std::array<Part, 7> parts_{};
    // Each part's object: a part destroyed on its own is left out from then on.
    std::array<Ref<SceneObject>, 7> partObjects_{};
    std::vector<std::pair<std::string, bool>> bools_;
};

}  // namespace engine
