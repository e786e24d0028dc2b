#pragma once
// The device model name the game may ask for (it hides the haptics button on tablets by looking for
// "Pad" or "Pod" in it). On a PC it is "PC"; a run can pretend to be another device with a setting
// (InstallPlatform's deviceModel), e.g. "iPad8,1", to exercise that path.
#include <string>

#include "engine/core/Service.h"

namespace engine {

class DeviceModel : public Service {
public:
    explicit DeviceModel(std::string name) : name_(name.empty() ? "PC" : std::move(name)) {}
    // The installed model's name, or "PC" without the service.
    static std::string Name();

private:
    std::string name_;
};

}  // namespace engine
