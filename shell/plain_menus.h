#pragma once
// The plain menus: their rows, titles and pictures follow the game's state and are built anew on
// every entry.
#include <string>
#include <vector>

class CmyNodePanel;

// What a plain menu is built from.
struct CPlain_menu
{
    std::vector<int> m_rows; // text numbers in list order; with a title, the title row last
    std::string m_title;
    std::string m_background;
    std::string m_frame;
    std::string m_button = "png/dialogs/btn/bmsu_blue.png";
    std::string m_button_pressed = "png/dialogs/btn/bmss_blue.png";
    bool m_bl_title_row = false;
};

// Whether the screen is one of the plain menus this shell builds.
bool gf_is_plain_menu_screen(int screen);

// The menu for the current state; false when the menu is not built now (menus 27 to 29 without
// a current game).
bool gf_plain_menu_of(int screen, CPlain_menu& menu);

// The in-game menus' title: "Map “n”" for a campaign level, "Random map" for a random one, the
// server map's name instead when asked for.
std::string gf_in_game_menu_title(bool with_server_map_name);

// Rebuilds the menu of `screen` on `panel`: preparations, rows, title and pictures.
void gf_build_plain_menu(CmyNodePanel& panel, int screen);
