#pragma once
// The enumerations the whole game shares (underlying type int; content files give them as integers).
namespace game {

// A person's colour; every ball carries one.
enum class PeopleType : int { blue = 0, purple = 1, orange = 2 };
constexpr int EnumValueCount(PeopleType) {
    return 3;
}  // content files give 0..2

// The keys of the object pool: people of colour blue, purple, orange under people1..people3, the three
// ball kinds under ball1..ball3.
enum class CreatTytpe : int { people1 = 0, people2 = 1, people3 = 2, ball1 = 3, ball2 = 4, ball3 = 5 };
constexpr int EnumValueCount(CreatTytpe) {
    return 6;
}

// Declared for level content; nothing reads it.
enum class ItemType : int { trap = 0, ball = 1 };
constexpr int EnumValueCount(ItemType) {
    return 2;
}

}  // namespace game
