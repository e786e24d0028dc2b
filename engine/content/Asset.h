#pragma once
// A shared, read-mostly resource named by its path under assets/ ("templates/ball_blue.json",
// "materials/dye_orange.json") or by the name it was generated under ("sprites/coin").
#include <string>

namespace engine {

class Asset {
public:
    virtual ~Asset() = default;
    const std::string& path() const { return path_; }

private:
    friend class AssetDatabase;
    std::string path_;
};

}  // namespace engine
