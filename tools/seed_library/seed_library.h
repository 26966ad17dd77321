#pragma once
// A shared map library to try the game with on one machine: the operator's profile, a dozen maps
// of the game's own generator uploaded by made-up users, their plays and votes, and names and
// comments in English and German with likes. Every value is fixed, so seeding twice leaves the
// same tree: the seeded nodes are removed before they are written again.
#include <string>
#include <vector>

// One seeded map: its library key, the local file name its info string carries, and its names.
struct C_seeded_map
{
    std::string m_key;
    std::string m_file_name;
    std::string m_name_en;
    std::string m_name_de;
    int m_uploader = 0;  // index of the made-up user who uploaded it
    int m_players = 0;
    bool m_kept = false;  // carries the operator's kept mark
    bool m_shown = false; // passes the show thresholds of the operator's profile
};

// The maps the seed writes, in key order (the generator has not run yet: no file names).
const std::vector<C_seeded_map>& gf_seed_plan();

// Writes the seed through the backend app of this process (it must exist; the online controller
// is made for the operator's profile and removed again). The maps as written, with their file
// names; empty with `why` set when a write failed or the store did not answer.
std::vector<C_seeded_map> gf_seed_library(std::string& why);
