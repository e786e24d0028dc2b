/*
 * Looks for an installed service before adding one, so a repeated call keeps the same object and
 * only updates its window size.
 */
#include "engine/input/InputModule.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/input/InputService.h"

namespace engine {

InputService& InstallInput(Engine& engine, glm::ivec2 windowSize) {
    InputService* input = engine.GetService<InputService>();
    if (!input) input = &engine.AddService(std::make_unique<InputService>(engine));
    input->SetWindowSize(windowSize);
    return *input;
}

}  // namespace engine
