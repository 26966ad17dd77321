#pragma once
// The per-frame guidance step of the hint arrow: the tutorial's table of steps, the map hints'
// search start and results, and where the arrow points. The main tick calls it every frame,
// after the screen work and before the controller's tick.
void gf_hint_guidance_step();
