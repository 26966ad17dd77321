#include "common/sine_table.h"

#include <cmath>

float g_f_a_sin[k_sine_table_size] = {};

void gf_fill_sine_table()
{
    // 2*pi and 1/4096 as floats, multiplied in this order.
    for (int i = 0; i < k_sine_table_filled; ++i)
        g_f_a_sin[i] = std::sin(static_cast<float>(i) * 6.2831855f * 0.00024414062f);
}
