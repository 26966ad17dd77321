#include "platform/engine/edit_box.h"
#include "platform/engine/texture_cache.h"
#include "support/engine_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Recorder : vx::EditBoxDelegate {
    std::vector<std::string> log;
    void editing_did_begin(vx::EditBox&) override { log.push_back("begin"); }
    void text_changed(vx::EditBox&, const std::string& text) override { log.push_back("text " + text); }
    void editing_did_end(vx::EditBox&) override { log.push_back("end"); }
    void editing_return(vx::EditBox&) override { log.push_back("return"); }
};

TEST(EditBox, ATapStartsEditingAndTheKeyboardStepsReachTheDelegate)
{
    vxt::EngineDriver engine{{400, 300}};
    vx::texture_cache().add("png/dialogs/white_2x2.png", 2, 2);
    auto box = vx::EditBox::create({100, 100}, "png/dialogs/white_2x2.png");
    box->set_position(200, 150);
    box->set_max_length(4);
    Recorder delegate;
    box->set_delegate(&delegate);
    engine.scene().add_child(box);

    box->enter_text("ignored"); // not editing yet
    engine.tap(200, 150);
    EXPECT_TRUE(box->editing());
    box->enter_text("\xC4\x82" "bcdef"); // "Ă" counts as one character
    box->press_return();
    EXPECT_FALSE(box->editing());
    EXPECT_EQ(box->text(), "\xC4\x82" "bcd");
    EXPECT_EQ(delegate.log, (std::vector<std::string>{"begin", "text \xC4\x82" "bcd", "return", "end"}));

    box->set_text("a\nb"); // from code: the delegate is not told
    EXPECT_EQ(delegate.log.size(), 4u);
    box->set_content_size({300, 40});
    EXPECT_EQ(box->children()[0]->position().y, 20) << "the text stays centred on the box's height";
}

} // namespace
