#pragma once
// The online controller: here its backend start, the database and sign-in handles and the
// flags the map library reads, and the three time limits the remote settings set.
#include "platform/backend/db_client.h"

#include <cstdint>
#include <memory>

class NMPE2
{
public:
    int64_t m_ms_limit_state_2 = 120000;
    int64_t m_ms_limit_state_4 = 10000;
    int64_t m_ms_limit_state_3 = 60000;

    uint8_t m_bl_initialised = 0;
    uint8_t m_bl_connected = 0;
    vx::db::Auth* m_auth = nullptr;
    vx::db::Database* m_database = nullptr;
    // 5 once the game room is ready.
    int m_state = 0;
    // Active players in the game room.
    int m_participants_Q = 0;
    // This device's player index in the room; -1 before it is known.
    int m_my_player_index = -1;

    // Starts the database client and anonymous sign-in; true only when both handles exist.
    bool f_backend_init();

    int backend_callback_auth();
    int backend_callback_database();
};

class ValueListener_connected2 : public vx::db::ValueListener
{
public:
    explicit ValueListener_connected2(NMPE2* controller) : m_controller(controller) {}
    void OnValueChanged(const vx::db::DataSnapshot& snapshot) override;
    void OnCancelled(vx::db::Error error) override;

private:
    NMPE2* m_controller;
};

class ValueListener_fake : public vx::db::ValueListener
{
public:
    void OnValueChanged(const vx::db::DataSnapshot&) override {}
    void OnCancelled(vx::db::Error) override {}
};

// Made with the main scene and kept to the end; null before.
extern NMPE2* g_p_nmpe_2;

// Makes the controller once (the main scene's creation calls it).
void gf_create_online_controller();
