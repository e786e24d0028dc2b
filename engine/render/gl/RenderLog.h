#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace engine::gl {

// The render layer's own log: whole lines prefixed "render: ", to the sink the device was given
// or to stderr.
class RenderLog {
public:
    explicit RenderLog(std::function<void(std::string_view)> sink = {}) : sink_(std::move(sink)) {}

    void Line(const std::string& message) const {
        const std::string line = "render: " + message;
        if (sink_)
            sink_(line);
        else
            std::fprintf(stderr, "%s\n", line.c_str());
    }

private:
    std::function<void(std::string_view)> sink_;
};

}  // namespace engine::gl
