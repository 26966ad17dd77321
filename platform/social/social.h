#pragma once
// The social-network plug-in: the login state, a login, and the share dialog. Every answer goes
// to the registered listener on the main thread at a later frame, never inside the call that
// asked for it.
//
// This build's plug-in is a stand-in: it keeps each shared picture as a PNG file in
// social_shared_folder() and answers like a network. Tests script its answers.
#include <string>
#include <vector>

namespace vx {

enum class SocialShareKind { link = 0, open_graph = 1, photo = 2 };

struct SocialShareInfo
{
    SocialShareKind kind = SocialShareKind::link;
    std::string title;
    std::string image_path;
    std::string link;
    std::string text;
};

struct SocialUserInfo
{
    std::string id;
    std::string name;
};

// The plug-in's answers; each slot does nothing unless overridden.
class SocialListener
{
public:
    virtual ~SocialListener() = default;
    virtual void on_login(bool, const std::string&) {}
    virtual void on_share_succeeded(const std::string&) {}
    virtual void on_share_failed(const std::string&) {}
    virtual void on_share_cancelled() {}
    virtual void on_api_result(const std::string&, const std::string&) {}
    virtual void on_permission(bool, const std::string&) {}
    virtual void on_friends(bool, const std::string&) {}
    virtual void on_invitable_friends(const std::vector<std::string>&) {}
    virtual void on_invite_with_ids(bool, const std::string&) {}
    virtual void on_invite(bool, const std::string&) {}
    virtual void on_user_info(const SocialUserInfo&) {}
    virtual void on_gift_request_result() {}
    virtual void on_gift_sent_result() {}
    virtual void on_game_request() {}
};

void social_init();
bool social_initialised();
// The listener gets every later answer (null: answers are dropped). The caller keeps it alive.
void social_set_listener(SocialListener* listener);
SocialListener* social_listener();
bool social_is_logged_in();
// Answered by on_login.
void social_login();
// Answered by on_share_succeeded, on_share_failed or on_share_cancelled.
void social_share_dialog(const SocialShareInfo& info);

// How the stand-in answers.
enum class SocialShareAnswer { succeed, fail, cancel };
struct SocialScript
{
    bool logged_in = true;
    bool login_succeeds = true;
    SocialShareAnswer share_answer = SocialShareAnswer::succeed;
};
void social_set_script(const SocialScript& script);
// Where the stand-in keeps the shared pictures: "social/shared/" in the writable folder.
std::string social_shared_folder();
// The share dialogs asked for in this run, in order.
const std::vector<SocialShareInfo>& social_share_requests();
// The pictures shared in this run, as full paths, in order.
const std::vector<std::string>& social_shared_pictures();
// Back to the start: not set up, no listener, the default script, nothing shared (tests).
void social_reset();

} // namespace vx
