// The social plug-in's stand-in and its kit: answers at a later frame on the main thread,
// scripted outcomes, the kept picture, the app secret's check.
#include "platform/engine/file_utils.h"
#include "platform/engine/main_thread.h"
#include "platform/social/plugin_kit.h"
#include "platform/social/social.h"
#include "platform/engine/screen_capture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// Keeps each answer as a short word in order of arrival, so that a test comparing the whole list
// also catches an answer that came twice or not at all.
struct Heard : vx::SocialListener
{
    void on_login(bool ok, const std::string&) override { events.push_back(ok ? "login ok" : "login failed"); }
    void on_share_succeeded(const std::string& text) override
    {
        events.push_back("shared");
        success_text = text;
    }
    void on_share_failed(const std::string&) override { events.push_back("share failed"); }
    void on_share_cancelled() override { events.push_back("cancelled"); }
    std::vector<std::string> events;
    // Holds the text of the latest success; clearing `events` leaves it as it was.
    std::string success_text;
};

class Social : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The plug-in's state, the post queue and the folder of kept pictures outlive a single
        // test. What an earlier one left there would add events or pictures to the counts below.
        vx::social_reset();
        vx::clear_main_thread_posts();
        std::filesystem::remove_all(vx::social_shared_folder());
        m_picture = vx::writable_path() + "social_test_picture.png";
        // Four pixels of four bytes make the 16 bytes. The file has to be a real PNG, because a
        // share of anything else is refused.
        ASSERT_TRUE(vx::write_file(m_picture, vx::encode_png({2, 2, std::vector<std::uint8_t>(16, 90)})));
        vx::social_init();
        vx::social_set_listener(&m_heard);
    }
    void TearDown() override
    {
        vx::social_reset();
        // Answers still waiting are dropped while `m_heard` exists, since the listener is a member
        // and goes with the fixture.
        vx::clear_main_thread_posts();
    }
    // The path is not checked here, so a test can also ask for a share that must be refused.
    vx::SocialShareInfo photo(const std::string& path) const
    {
        vx::SocialShareInfo info;
        info.kind = vx::SocialShareKind::photo;
        info.title = "capture screen";
        info.image_path = path;
        return info;
    }
    Heard m_heard;
    std::string m_picture;
};

TEST_F(Social, AnswersComeAtTheNextFrameNeverInsideTheCall)
{
    // Starting logged out makes the later true a result of the login.
    vx::social_set_script({.logged_in = false});
    EXPECT_FALSE(vx::social_is_logged_in());
    vx::social_login();
    EXPECT_TRUE(m_heard.events.empty());
    vx::run_main_thread_posts();
    EXPECT_EQ(m_heard.events, (std::vector<std::string>{"login ok"}));
    EXPECT_TRUE(vx::social_is_logged_in());
    vx::social_share_dialog(photo(m_picture));
    EXPECT_EQ(m_heard.events.size(), 1u);
    vx::run_main_thread_posts();
    EXPECT_EQ(m_heard.events.back(), "shared");
}

TEST_F(Social, TheScriptDecidesEachOutcomeAndOnlyASuccessKeepsThePicture)
{
    struct Case
    {
        vx::SocialScript script;
        bool login;
        std::string heard;
    };
    // A row names just the fields it changes and the rest keep their defaults, so the empty script
    // in the last row is a plain successful share.
    const Case table[] = {
        {{.logged_in = false, .login_succeeds = false}, true, "login failed"},
        {{.share_answer = vx::SocialShareAnswer::fail}, false, "share failed"},
        {{.share_answer = vx::SocialShareAnswer::cancel}, false, "cancelled"},
        {{}, false, "shared"},
    };
    for (const Case& c : table) {
        m_heard.events.clear();
        vx::social_set_script(c.script);
        if (c.login)
            vx::social_login();
        else
            vx::social_share_dialog(photo(m_picture));
        vx::run_main_thread_posts();
        EXPECT_EQ(m_heard.events, (std::vector<std::string>{c.heard}));
    }
    // Three of the four rows share and one succeeds: a picture kept on failure or cancel would
    // make this 2 or 3.
    ASSERT_EQ(vx::social_shared_pictures().size(), 1u);
    const std::string kept = vx::social_shared_pictures()[0];
    // Searching backwards from position 0 can match nowhere but at the start, so 0 means the path
    // begins with the shared folder.
    EXPECT_EQ(kept.rfind(vx::social_shared_folder(), 0), 0u) << kept;
    std::string original, copy;
    ASSERT_TRUE(vx::read_file(m_picture, original));
    ASSERT_TRUE(vx::read_file(kept, copy));
    EXPECT_EQ(copy, original);
    // The success says what the stand-in did with the picture.
    EXPECT_EQ(m_heard.success_text, "a copy of the picture is kept as " + kept);
    // A second share keeps a second file beside the first.
    vx::social_share_dialog(photo(m_picture));
    vx::run_main_thread_posts();
    ASSERT_EQ(vx::social_shared_pictures().size(), 2u);
    // Relies on the list running from oldest to newest, with the first copy still at index 0.
    EXPECT_NE(vx::social_shared_pictures()[1], kept);
}

TEST_F(Social, AMissingOrNonPictureFileOrAnotherKindIsRefused)
{
    // The name ends in .png but the content is text, so the refusal has to come from the content.
    const std::string text_file = vx::writable_path() + "social_test_not_a_picture.png";
    ASSERT_TRUE(vx::write_file(text_file, "not a picture"));
    vx::SocialShareInfo link = photo(m_picture);
    link.kind = vx::SocialShareKind::link;
    for (const vx::SocialShareInfo& info : {photo(vx::writable_path() + "social_test_missing.png"), photo(text_file), link})
        vx::social_share_dialog(info);
    // All three answers wait in the queue and arrive in this one run.
    vx::run_main_thread_posts();
    EXPECT_EQ(m_heard.events, (std::vector<std::string>(3, "share failed")));
    EXPECT_TRUE(vx::social_shared_pictures().empty());
}

TEST_F(Social, AnAnswerAfterTheListenerLeftIsDropped)
{
    // The answer is queued while a listener is set and delivered when there is none, so the
    // listener that counts is the one at delivery.
    vx::social_login();
    vx::social_set_listener(nullptr);
    vx::run_main_thread_posts();
    EXPECT_TRUE(m_heard.events.empty());
}

TEST(Plugin_kit, OnlyAThirteenCharacterAsciiSecretSetsTheKitUp)
{
    // Lengths 13, 12 and 14 come first. The next two are 13 bytes long as well, one with a space
    // and one ending in a byte beyond ASCII, so length alone does not decide.
    const std::pair<std::string, bool> table[] = {
        {"abcdefghijklm", true}, {"abcdefghijkl", false}, {"abcdefghijklmn", false},
        {"abcdef ghijkl", false}, {std::string("abcdefghijkl\xc3", 13), false}, {"", false},
    };
    for (const auto& [secret, valid] : table) {
        EXPECT_EQ(vx::plugin_kit_init("", secret, "all", false), valid) << secret;
        // The first row sets the kit up, so the second also shows that a refused secret ends an
        // earlier set-up.
        EXPECT_EQ(vx::plugin_kit_initialised(), valid) << secret;
    }
    vx::plugin_kit_reset();
}

TEST(Plugin_kit, TheSecretComesFromTheEnvironmentOrTheBuildSetting)
{
    // With the variable gone, the build setting is what gets checked. The later change must show
    // at once, so the secret cannot be remembered from the first call.
    unsetenv("VELONIX_SOCIAL_APP_SECRET");
    EXPECT_TRUE(vx::plugin_kit_secret_is_valid(vx::plugin_kit_configured_secret()));
    setenv("VELONIX_SOCIAL_APP_SECRET", "zyxwvutsrqpon", 1);
    EXPECT_EQ(vx::plugin_kit_configured_secret(), "zyxwvutsrqpon");
    unsetenv("VELONIX_SOCIAL_APP_SECRET");
}

} // namespace
