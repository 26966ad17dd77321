/*
 * Encodes the listed pictures as PNG and the listed sounds as WAV on several threads, and writes
 * each one under the target folder. The threads share one atomic index over both lists, pictures
 * first, so no entry is done twice. A failed entry does not stop the rest, and the mutex guards
 * the one name that is reported.
 */
#include "tools/resource_writer.h"

#include "platform/engine/file_utils.h"
#include "tools/sounds.h"

#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

namespace tools {
namespace {

bool write_under(const std::string& folder, const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    // Empty bytes count as a failure, so an encoder that yields nothing leaves no zero-length
    // file.
    const std::filesystem::path path = std::filesystem::path(folder) / name;
    return !bytes.empty() && vx::create_folder(path.parent_path().string()) && vx::write_file(path.string(), bytes);
}

} // namespace

Canvas render_picture(const PictureEntry& entry)
{
    Canvas canvas(entry.width, entry.height);
    entry.draw(canvas);
    return canvas;
}

bool write_resources(const std::string& folder, int threads, std::string& failed)
{
    const auto& pictures = picture_list();
    const auto& sounds = sound_list();
    const std::size_t jobs = pictures.size() + sounds.size();
    std::atomic<std::size_t> next{0};
    std::mutex failure_lock;
    const auto work = [&] {
        for (std::size_t i = next++; i < jobs; i = next++) {
            const bool is_picture = i < pictures.size();
            const std::string& name = is_picture ? pictures[i].name : sounds[i - pictures.size()].name;
            const std::vector<std::uint8_t> bytes = is_picture ? vx::encode_png(render_picture(pictures[i]).to_image())
                                                               : encode_wav(synthesise(sounds[i - pictures.size()].kind));
            if (!write_under(folder, name, bytes)) {
                const std::lock_guard<std::mutex> lock(failure_lock);
                if (failed.empty())
                    failed = name;
            }
        }
    };
    std::vector<std::thread> workers;
    // The calling thread works too: 4 threads start 3 workers, 1 or less starts none.
    for (int t = 1; t < std::max(1, threads); ++t)
        workers.emplace_back(work);
    work();
    for (std::thread& worker : workers)
        worker.join();
    // `failed` is not cleared above, so the caller passes it in empty.
    return failed.empty();
}

} // namespace tools
