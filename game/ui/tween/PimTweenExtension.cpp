/*
 * Starts tweens from a transform or an image. Both entry points get or add the driver on the
 * target's object, start it, then clear the callback of the tween it replaces.
 */
#include "game/ui/tween/PimTweenExtension.h"

#include "engine/core/SceneObject.h"
#include "game/ui/tween/PimTweenColorDriver.h"
#include "game/ui/tween/PimTweenScaleDriver.h"

namespace game {

namespace {

template <class D>
D& DriverOn(engine::SceneObject& object) {
    // Reuse matters: two drivers of one kind on an object would both write the same property every
    // frame.
    if (D* existing = object.GetComponent<D>()) return *existing;
    return *object.AddComponent<D>();
}

}  // namespace

PimTweenDriverBase& PimTweenExtension::PimTweenDoScale(engine::Transform& originTrans,
                                                       const glm::vec3& target, float duration) {
    auto& driver = DriverOn<PimTweenScaleDriver>(originTrans.gameObject());
    driver.DoScale(target, duration);
    driver.ClearCompleteAction();
    return driver;
}

PimTweenDriverBase& PimTweenExtension::PimTweenDoFade(engine::Image& originTrans, float target,
                                                      float duration) {
    auto& driver = DriverOn<PimTweenColorDriver>(originTrans.gameObject());
    driver.DoFade(target, duration);
    driver.ClearCompleteAction();
    return driver;
}

}  // namespace game
