/*
 * Reads the turn of the current archive entry: a stored 4 gives 5, and 0 means no entry.
 */
#include "core/current_turn.h"

#include "core/game_info.h"
#include "core/game_step.h"

int gf__get_current_turn_nr()
{
    if (!gpGI || g_current_archive_nr < 0 || g_current_archive_nr >= int(gpGI->m_p_GSA_archive.size()))
        return 0;
    const CGame_Step_Short* entry = gpGI->m_p_GSA_archive[g_current_archive_nr];
    return entry ? entry->m_turn_nr + 1 : 0;
}
