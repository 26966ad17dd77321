/*
 * Keeps a weak handle and a type code per widget id in two parallel arrays, which are cleared
 * together; lookups check the id before indexing.
 */
#include "view/widget_registry.h"

std::weak_ptr<vx::Widget> g_all_widgets_pointer__a[kWidget_ids_Q];
unsigned char g_all_widgets_type__a[kWidget_ids_Q] = {};

std::shared_ptr<vx::Widget> gf_registered_widget(int text_nr)
{
    return gf_is_widget_id(text_nr) ? g_all_widgets_pointer__a[text_nr].lock() : nullptr;
}

void gf_clear_widget_registry()
{
    for (int i = 0; i < kWidget_ids_Q; ++i) {
        g_all_widgets_pointer__a[i].reset();
        g_all_widgets_type__a[i] = 0;
    }
}
