#pragma once
// The widget registry: the widget currently shown under each text_nr, which is also its id.
// The shell, the reactions and the hint arrow look widgets up here.
#include "platform/engine/widget.h"

#include <memory>

constexpr int kWidget_ids_Q = 551;

// Weak handles: a widget that left the node tree and was released reads as none.
extern std::weak_ptr<vx::Widget> g_all_widgets_pointer__a[kWidget_ids_Q];
// 0 none, 1 label or any widget that is not a button, 2 button.
extern unsigned char g_all_widgets_type__a[kWidget_ids_Q];

// Ids 1..550 name widgets; every other id is ignored by the panels.
inline bool gf_is_widget_id(int text_nr) { return text_nr >= 1 && text_nr < kWidget_ids_Q; }

// The widget registered under `text_nr`; null for none or an id outside 1..550.
std::shared_ptr<vx::Widget> gf_registered_widget(int text_nr);

// Empties the registry.
void gf_clear_widget_registry();
