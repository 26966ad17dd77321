/*
 * Plays a social network locally: logins and shares are answered from a script, and shared photos
 * are copied into a folder. Everything works on the one SocialState behind state(). A share is
 * recorded first, then decided by the script, and only a scripted success goes on to check and
 * keep the picture. The script is read during the request, so it has to be set beforehand, while
 * the outcome is posted through answer and arrives later.
 */
#include "platform/social/social.h"

#include "platform/engine/file_utils.h"
#include "platform/engine/main_thread.h"
#include "platform/engine/png_header.h"

#include <cstdio>
#include <filesystem>
#include <functional>

namespace vx {

namespace {

struct SocialState
{
    bool initialised = false;
    SocialListener* listener = nullptr;
    SocialScript script;
    std::vector<std::string> shared;
    std::vector<SocialShareInfo> requests;
};

SocialState& state()
{
    static SocialState s;
    return s;
}

// Hands an answer to the listener at the next frame; the listener registered then gets it.
void answer(std::function<void(SocialListener&)> call)
{
    post_to_main_thread([call = std::move(call)] {
        // Looked up when the task runs rather than captured, so a listener that was unregistered
        // and destroyed in the meantime is not touched.
        if (SocialListener* listener = state().listener)
            call(*listener);
    });
}

std::string next_picture_path()
{
    const std::string folder = social_shared_folder();
    char name[32];
    // Takes the first free number, so pictures from earlier runs are not overwritten and gaps are
    // filled: with 0001 and 0003 present, the next is photo_0002.png. Past 9999 the number just
    // grows to five digits, which the buffer still holds.
    for (int n = 1;; ++n) {
        std::snprintf(name, sizeof name, "photo_%04d.png", n);
        if (!file_exists(folder + name))
            return folder + name;
    }
}

// Keeps the picture as the network would, in `kept`; the reason of a refusal otherwise.
std::string keep_picture(const SocialShareInfo& info, std::string& kept)
{
    if (info.kind != SocialShareKind::photo)
        return "only photos can be shared";
    std::vector<std::uint8_t> bytes;
    if (!read_file(info.image_path, bytes))
        return "the picture cannot be read";
    if (!png_pixel_size(bytes.data(), bytes.size()))
        return "the picture is not a PNG image";
    std::error_code error;
    // An error is not reported here; the result of write_file below decides whether the share is
    // refused.
    std::filesystem::create_directories(social_shared_folder(), error);
    const std::string path = next_picture_path();
    if (!write_file(path, bytes))
        return "the picture could not be kept";
    state().shared.push_back(path);
    kept = path;
    return {};
}

} // namespace

void social_init()
{
    state().initialised = true;
}

bool social_initialised()
{
    return state().initialised;
}

void social_set_listener(SocialListener* listener)
{
    state().listener = listener;
}

SocialListener* social_listener()
{
    return state().listener;
}

bool social_is_logged_in()
{
    return state().script.logged_in;
}

void social_login()
{
    // Copied, because the script may have changed by the time the answer runs. The login state
    // changes at once, before the listener hears of it, and a refused login does not end an
    // earlier one.
    const bool ok = state().script.login_succeeds;
    if (ok)
        state().script.logged_in = true;
    answer([ok](SocialListener& l) { l.on_login(ok, ok ? "logged in" : "login refused"); });
}

void social_share_dialog(const SocialShareInfo& info)
{
    // Recorded before the outcome is known, so cancelled and failed shares are listed too.
    state().requests.push_back(info);
    switch (state().script.share_answer) {
    case SocialShareAnswer::cancel:
        answer([](SocialListener& l) { l.on_share_cancelled(); });
        return;
    case SocialShareAnswer::fail:
        answer([](SocialListener& l) { l.on_share_failed("the network refused the share"); });
        return;
    case SocialShareAnswer::succeed:
        break;
    }
    std::string kept;
    // The copy is made within this call; only the answer waits.
    const std::string refusal = keep_picture(info, kept);
    // No network is reached: the success says where the copy of the picture is kept.
    if (refusal.empty())
        answer([kept](SocialListener& l) { l.on_share_succeeded("a copy of the picture is kept as " + kept); });
    else
        answer([refusal](SocialListener& l) { l.on_share_failed(refusal); });
}

void social_set_script(const SocialScript& script)
{
    // Replaces the login state along with the answers, so a default script also logs the user in.
    state().script = script;
}

std::string social_shared_folder()
{
    return writable_path() + "social/shared/";
}

const std::vector<SocialShareInfo>& social_share_requests()
{
    // This is the live list: a later share may move its elements, and social_reset empties it.
    return state().requests;
}

const std::vector<std::string>& social_shared_pictures()
{
    return state().shared;
}

void social_reset()
{
    // Kept picture files stay on disk, so later numbering goes around them. Answers already posted
    // still run, and are dropped unless a new listener is set by then.
    state() = SocialState();
}

} // namespace vx
