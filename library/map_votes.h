#pragma once
// The transaction handlers of a library map's counters and its packed rating word. They run on
// the database client's side, possibly more than once, and change only the value they get.
// Values come from other users: sums saturate, and a word's magnitude is taken unsigned.
#include "platform/backend/db_client.h"

#include <cstdint>

// Adds delta to a counter; an absent counter is created with the delta. Other types abort.
vx::db::TransactionResult gf_counter_handler(vx::db::Value& value, int64_t delta);

// Counts vote v (an odd number: keep above 0, ban below 0; 0 hide) into the rating word.
vx::db::TransactionResult gf_rating_handler(vx::db::Value& value, int64_t v);

// The word's fields: keep, ban and hide votes, |sum|, and the sum's sign.
struct C_rating_word
{
    uint64_t keep = 0;
    uint64_t ban = 0;
    uint64_t hide = 0;
    uint64_t sum_magnitude = 0;
    bool negative = false;

    static C_rating_word f_from(int64_t word);
    int64_t f_word() const;
    bool f_has_full_counter() const;
};

class C_Stat_S_e;
// The vote rules of the map list: hidden or banned by me, or carrying the banned mark, never;
// the kept mark, or inappropriate maps shown, always; otherwise only with the rating sum and the
// keep votes the remote settings ask for.
bool gf_map_shown_by_votes(const C_Stat_S_e& entry);
