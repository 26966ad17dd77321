#pragma once
// A loaded picture, shared by every sprite that shows it.
#include "platform/engine/geometry.h"
#include "platform/engine/scene_changes.h"

#include <memory>
#include <string>

namespace vx {

enum class Sampling { linear, nearest };

class Texture {
public:
    Texture(std::string name, int width, int height);

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Size pixel_size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // Linear unless set: pixel-art tiles ask for nearest so that they are drawn without smoothing.
    Sampling sampling() const { return sampling_; }
    void set_sampling(Sampling sampling) { change_look(sampling_, sampling); }

    // What a drawing backend attaches (its decoded pixels); headless it stays empty.
    const std::shared_ptr<void>& backend_data() const { return backend_data_; }
    void set_backend_data(std::shared_ptr<void> data) { backend_data_ = std::move(data); }

private:
    std::string name_;
    int width_;
    int height_;
    Sampling sampling_ = Sampling::linear;
    std::shared_ptr<void> backend_data_;
};

using TexturePtr = std::shared_ptr<Texture>;

} // namespace vx
