#pragma once
// The test driver of the engine layer: a clean engine with a fake clock, a scene, a recording
// renderer and a private picture folder; frames stepped by hand; touches and keys injected.
#include "platform/engine/clock.h"
#include "platform/engine/director.h"
#include "platform/engine/recording_renderer.h"

#include <memory>
#include <string>

namespace vxt {

class EngineDriver {
public:
    explicit EngineDriver(vx::Size window = {1280, 720});
    ~EngineDriver();
    EngineDriver(const EngineDriver&) = delete;
    EngineDriver& operator=(const EngineDriver&) = delete;

    vx::Node& scene() { return *scene_; }
    vx::FakeClock& clock() { return clock_; }
    vx::RecordingRenderer& renderer() { return renderer_; }

    // Steps `frames` frames, moving the fake clock by `ms_per_frame` before each.
    void step(int frames = 1, int ms_per_frame = 16);

    // Touches in window pixels from the top left.
    void touch_down(int id, float x, float y);
    void touch_move(int id, float x, float y);
    void touch_up(int id, float x, float y);
    void tap(float x, float y, int id = 1);
    void press_back();

    // Writes a PNG header of that size to `name` in the picture folder (the cache then finds it).
    void add_picture(const std::string& name, int width, int height);
    const std::string& picture_folder() const { return picture_folder_; }

    std::string dump() const;
    template <typename T = vx::Node>
    std::shared_ptr<T> find(const std::string& name) const
    {
        return std::dynamic_pointer_cast<T>(scene_->find_by_name(name));
    }

private:
    vx::FakeClock clock_;
    vx::RecordingRenderer renderer_;
    vx::NodePtr scene_;
    std::string picture_folder_;
};

// A PNG signature and IHDR chunk for a picture of that size (the rest of the file left out).
std::string png_header_bytes(int width, int height);

} // namespace vxt
