#pragma once
// The main scene's side of an online game: the story callbacks it binds into the online
// controller, the sending of its next story, and the controller's tick with the reaction to
// the controller's state.
#include <cstdint>
#include <string>

// The online controller state the status reaction last saw.
extern int g_network_game_status__OLD;

// Binds the player-left and the two story callbacks (the main scene's set-up, after making the
// controller).
void gf_bind_online_story_callbacks();
// A participant left: message 197 with its name (196 without one) while an online game runs.
void gf_cb_some_player_left_the_game();
// Every participant holds my story of `version`: its buffer is emptied, the next may go.
void gf_cb_all_P_said_they_got_my_Story(uint16_t version);
// Another seat's story has reached every participant: the message layer dispatches it.
void gf_cb_I_recieved_a_new_Story__and_all_others(uint8_t seat, const std::string& story);

// The online game button: looks for one partner (the caller shows the connecting screen).
void gf_Connect__then__CreateRoom();

// Publishes the next waiting story, at most one a frame, once everyone holds the previous one.
void gf_tick_online_story_sending();
// The controller's tick while it is initialised and idle, then the reaction to a new state.
void gf_tick_online_controller();
