#pragma once
// Calls into a higher layer go through hooks: function pointers the lower layer owns and the
// higher one fills in. An unfilled hook does nothing.
#include <utility>

template <typename Hook, typename... Args> void gf_if_hooked(Hook hook, Args&&... args)
{
    if (hook)
        hook(std::forward<Args>(args)...);
}
