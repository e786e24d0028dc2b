/*
 * Freezes game time on a key press, works out a folder and a unique file name from the screen
 * size, and asks the engine to save the picture there. Create decides whether the component stays
 * enabled, Update turns keys into actions, and Capture does the work with FolderFor and NewGuid.
 */
#include "game/core/ScreenShot.h"

#include <cstdio>
#include <filesystem>
#include <random>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/ScreenCapture.h"
#include "engine/runtime/GameHooks.h"

namespace game {

namespace {

std::string SizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace

std::string ScreenShot::FolderFor(int width, int height) {
    std::string path = engine::Application::dataPath();
    // Only the first match is replaced, by a single slash: "/work/Demo/Assets" becomes
    // "/work/Demo/", so the product's folder lands beside Assets. A path without a match is used
    // unchanged.
    if (const size_t at = path.find("/Assets"); at != std::string::npos) path.replace(at, 7, "/");
    return path + engine::Application::productName() + "_Screenshot/" + SizeText(width, height);
}

std::string ScreenShot::NewGuid() {
    // Its own generator: capture names must not draw from the game's seeded random source.
    static std::mt19937_64 generator{std::random_device{}()};
    std::uniform_int_distribution<unsigned> byte(0, 255);
    unsigned char b[16];
    for (unsigned char& v : b) v = static_cast<unsigned char>(byte(generator));
    b[6] = static_cast<unsigned char>((b[6] & 0x0f) | 0x40);  // version 4 (random)
    b[8] = static_cast<unsigned char>((b[8] & 0x3f) | 0x80);  // variant 1
    // 32 hex digits, 4 hyphens and the terminating zero fill exactly 37 characters.
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return text;
}

void ScreenShot::Create() {
    const engine::GameHooks* hooks = engine::GameHooks::Find();
    if (!hooks || !hooks->requests().dev) SetEnabled(false);
}

void ScreenShot::Update() {
    if (engine::Input::GetKeyDown(engine::Key::P)) Capture();
    // Sets the scale to 1 whatever it was before the capture.
    if (engine::Input::GetKeyDown(engine::Key::O)) engine::GameTime().SetTimeScale(1);
}

void ScreenShot::Capture() {
    engine::GameTime().SetTimeScale(0);
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    const std::string size = SizeText(width, height);
    const std::string folder = FolderFor(width, height);
    const std::string file = size + "_" + NewGuid() + ".png";

    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Counts the files already there, before the new capture is requested, which is why the
    // message adds one. If the folder cannot be opened, the error code takes the failure and the
    // count stays 0.
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file()) ++n;

    engine::ScreenCapture::CaptureScreenshot(folder + "/" + file);
    engine::Log::Debug("screenshot", "***截图成功:" + file + "  |***存放路径" + folder + "  |***该尺寸数量" +
                                         std::to_string(n + 1));
}

}  // namespace game
