#pragma once
// Keyboard keys by name, independent of the window system. The names are the ones input scripts use
// ("P", "Escape", "Space", "7"), matched without regard to case.
#include <optional>
#include <string_view>

namespace engine {

enum class Key : int {
    None = 0,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Escape,
    Space,
    Return,
    Tab,
    Backspace,
    Left,
    Right,
    Up,
    Down,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// "A".."Z", "0".."9", "Escape", "Space", "Return", "Tab", "Backspace", "Left", "Right", "Up", "Down",
// "F1".."F12"; "" for Key::None.
std::string_view KeyName(Key key);
// The key of a name as KeyName writes it, in any case; "Enter" is accepted for Return, "Esc" for Escape.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace engine
