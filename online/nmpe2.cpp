#include "online/nmpe2.h"

#include "platform/backend/backend_app.h"
#include "platform/backend/backend_modules.h"

NMPE2* g_p_nmpe_2 = nullptr;

void gf_create_online_controller()
{
    if (g_p_nmpe_2 == nullptr)
        g_p_nmpe_2 = new NMPE2();
}

int NMPE2::backend_callback_auth()
{
    m_auth = vx::backend_auth();
    return m_auth != nullptr ? 0 : 1;
}

int NMPE2::backend_callback_database()
{
    m_database = vx::backend_database();
    return m_database != nullptr ? 0 : 1;
}

bool NMPE2::f_backend_init()
{
    if (vx::backend_app_exists())
        vx::backend_start_modules({[this] { return backend_callback_auth(); },
                                   [this] { return backend_callback_database(); }})
            .release();
    if (m_auth == nullptr || m_database == nullptr)
        return false;
    m_database->get_reference(".info/connected").add_value_listener(std::make_shared<ValueListener_connected2>(this));
    m_database->get_reference("fake").add_value_listener(std::make_shared<ValueListener_fake>());
    m_database->go_online();
    m_database->set_log_level(0);
    m_database->set_persistence_enabled(false);
    m_auth->sign_in_anonymously().release();
    m_bl_initialised = 1;
    return true;
}

void ValueListener_connected2::OnValueChanged(const vx::db::DataSnapshot& snapshot)
{
    if (snapshot.value().is_bool())
        m_controller->m_bl_connected = snapshot.value().as_bool() ? 1 : 0;
}

void ValueListener_connected2::OnCancelled(vx::db::Error)
{
    m_controller->m_bl_connected = 0;
}
