// Stand-ins for steps 2 to 7 until their own files exist: each finds no work in its province, so
// the step machine moves straight on.
#include "core/game_step_changes.h"

void CGame_Step_Changes::f_ai2__step___02__move_units_to_creep__setup() { m_bl_ai2_province_active = 0; }
void CGame_Step_Changes::f_ai2__step___02__move_units_to_creep() { m_bl_ai2_province_active = 0; }
void CGame_Step_Changes::f_ai2__step___03__move_units_to_problem_tiles__setup() { m_bl_ai2_province_active = 0; }
void CGame_Step_Changes::f_ai2__step___03__move_units_to_problem_tiles() { m_bl_ai2_province_active = 0; }
void CGame_Step_Changes::f_ai2__step___04__grab_territory__setup() { m_bl_ai2_province_active = 0; }
void CGame_Step_Changes::f_ai2__step___04__grab_territory() { m_bl_ai2_province_active = 0; }
void CGame_Step_Changes::f_ai2__step___05__solve_problem_tiles__setup() { m_bl_ai2_province_active = 0; }
void CGame_Step_Changes::f_ai2__step___05__solve_problem_tiles() { m_bl_ai2_province_active = 0; }
void CGame_Step_Changes::f_ai2__step___06__build_a_tower__setup() { m_bl_ai2_province_active = 0; }
void CGame_Step_Changes::f_ai2__step___06__build_a_tower() { m_bl_ai2_province_active = 0; }
void CGame_Step_Changes::f_ai2__step___07__build_farms__may_be_moving_unit() { m_bl_ai2_province_active = 0; }
