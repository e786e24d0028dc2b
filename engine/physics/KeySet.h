#pragma once
// Private to engine/physics: a set of non-zero 64-bit keys for one step's look-ups (open addressing,
// linear probing). Emptied and sized for the keys to come before each step's inserts; it takes memory
// only when a step brings more keys than it has room for.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine::physics_detail {

class KeySet {
public:
    // Empties the set, with room for `keys` inserts at most half full.
    void Reset(size_t keys) {
        size_t size = 1024;
        while (size < 2 * keys) size *= 2;
        if (slots_.size() < size) slots_.resize(size);
        std::fill(slots_.begin(), slots_.end(), 0);
        mask_ = slots_.size() - 1;
        count_ = 0;
    }
    // False when the key was in the set already.
    bool Insert(uint64_t key) {
        for (size_t i = Home(key);; i = (i + 1) & mask_) {
            if (slots_[i] == key) return false;
            if (slots_[i] == 0) {
                slots_[i] = key;
                ++count_;
                return true;
            }
        }
    }
    bool Contains(uint64_t key) const {
        if (slots_.empty()) return false;
        for (size_t i = Home(key);; i = (i + 1) & mask_) {
            if (slots_[i] == key) return true;
            if (slots_[i] == 0) return false;
        }
    }
    // Fetches the slot where a look-up of `key` starts, ahead of the look-up.
    void ComingUp(uint64_t key) const {
        if (!slots_.empty()) __builtin_prefetch(&slots_[Home(key)]);
    }
    size_t size() const { return count_; }
    void swap(KeySet& other) noexcept {
        slots_.swap(other.slots_);
        std::swap(mask_, other.mask_);
        std::swap(count_, other.count_);
    }

private:
    size_t Home(uint64_t key) const {
        return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & mask_;
    }

    std::vector<uint64_t> slots_;  // 0: empty
    size_t mask_ = 0;
    size_t count_ = 0;
};

}  // namespace engine::physics_detail
