/*
 * Paints the units, buildings, trees, bubbles and the coin at fixed pixel positions on a square
 * canvas of k_unit_px. The helpers in the unnamed namespace do the shared work: inked() puts a
 * dark rim behind a shape, draw_battlements() crowns walls, and draw_badge() adds the number to
 * soldiers, towers and creeps. Figures are built from back to front, so the order of the calls
 * decides what hides what. k_mid and k_ground tie the pictures together, so moving either shifts
 * the parts that are given relative to it but not those with plain numbers.
 */
#include "tools/draw_units.h"

#include "tools/glyphs.h"
#include "tools/palette.h"
#include "tools/shapes.h"

#include <string>

namespace tools {
namespace {

constexpr float k_mid = k_unit_px / 2.0f;
constexpr float k_ground = 196; // where figures stand, the centre of the shadow

const Rgba k_outline = {0.08f, 0.08f, 0.1f, 1};

Rgba grade_colour(int grade)
{
    switch (grade) {
    case 1: return rgb(168, 120, 70);
    case 2: return rgb(60, 150, 70);
    case 3: return rgb(56, 100, 210);
    // Grade 4 ends here, and so does any number outside 1 to 3.
    default: return rgb(160, 44, 170);
    }
}

// Fills a shape with a dark rim behind it, so that figures stand out on every tile colour.
template <class Shape>
void inked(Canvas& canvas, const Shape& shape, Rgba colour, float rim = 4)
{
    // The rim is painted over whatever is there already, so the parts of a figure must come from
    // back to front: the nearer part then shows a dark line against the one behind it.
    canvas.fill(grown(shape, rim), k_outline);
    canvas.fill(shape, colour);
}

void draw_figure(Canvas& canvas, int grade)
{
    const Rgba cloth = grade_colour(grade);
    const Rgba skin = rgb(240, 200, 160);
    const Point head{k_mid - 8, 80};
    // Weapon behind the body: longer and brighter with the grade.
    const float reach = 40 + 14.0f * grade;
    // The upper end is at 150 - reach: y 96 for grade 1, y 54 for grade 4. It shares its x with
    // the hand drawn further down, which therefore seems to grip it.
    inked(canvas, Capsule{{k_mid + 44, 172}, {k_mid + 44, 150 - reach}, 5}, grade >= 3 ? rgb(220, 224, 235) : rgb(140, 96, 50), 3);
    // The legs come before the body, whose lower edge at y 176 hides their upper ends.
    inked(canvas, Capsule{{k_mid - 24, 170}, {k_mid - 26, k_ground - 6}, 11}, shade(cloth, -0.4f));
    inked(canvas, Capsule{{k_mid + 10, 170}, {k_mid + 12, k_ground - 6}, 11}, shade(cloth, -0.4f));
    inked(canvas, Polygon{{{k_mid - 40, 108}, {k_mid + 24, 108}, {k_mid + 34, 176}, {k_mid - 50, 176}}}, cloth);
    inked(canvas, Capsule{{k_mid + 24, 116}, {k_mid + 44, 146}, 10}, cloth);
    inked(canvas, Circle{{k_mid + 44, 148}, 9}, skin, 3);
    inked(canvas, Circle{head, 26}, skin);
    canvas.fill(Circle{{head.x + 8, head.y - 4}, 4}, k_outline);
    // Grades 1 and 2 stay bareheaded. The helmet is a disc 4 pixels wider than the head, cut by a
    // box that ends 4 pixels above the head's centre, so it covers just the top.
    if (grade == 3)
        inked(canvas, intersection(Circle{head, 30}, RoundedBox{{head.x, head.y - 20}, 34, 16}), rgb(190, 196, 210), 3);
    if (grade == 4)
        inked(canvas, Polygon{{{head.x - 26, head.y - 16}, {head.x - 26, head.y - 50}, {head.x - 13, head.y - 34},
                               {head.x, head.y - 54}, {head.x + 13, head.y - 34}, {head.x + 26, head.y - 50},
                               {head.x + 26, head.y - 16}}},
              gold(), 3);
}

void draw_battlements(Canvas& canvas, float cx, float top, float half_width, Rgba stone)
{
    const int teeth = 3;
    // The width is split into 2 * 3 - 1 = 5 equal slots, and the teeth fill slots 0, 2 and 4. With
    // half_width 40 a slot is 16 wide, and the teeth are centred on cx - 32, cx and cx + 32 with
    // their feet at `top`.
    const float step = 2 * half_width / (2 * teeth - 1);
    for (int i = 0; i < teeth; ++i) {
        const float x = cx - half_width + step * (2 * i + 0.5f);
        inked(canvas, RoundedBox{{x, top - step / 2}, step / 2, step / 2, 2}, stone, 3);
    }
}

} // namespace

void draw_badge(Canvas& canvas, float cx, float cy, float r, int digit, Rgba ring)
{
    canvas.fill(Circle{{cx, cy}, r + 3}, k_outline);
    canvas.fill(Circle{{cx, cy}, r}, ring);
    // The dark face leaves 0.22 r of the ring visible, about 8 pixels at r = 36.
    canvas.fill(Circle{{cx, cy}, r * 0.78f}, rgb(30, 30, 40));
    draw_text(canvas, std::to_string(digit), cx + 1, cy, r * 1.15f, rgb(255, 255, 255));
}

void draw_soldier(Canvas& canvas, int grade, bool can_act)
{
    // The ring goes under the figure, so that the feet stand in it. It has the centre of the
    // ellipse in draw_shadow but is wider, 74 against 62, and so shows around the shadow.
    if (can_act)
        canvas.fill(outline(Ellipse{{k_mid, k_ground}, 74, 22}, 6), rgb(255, 236, 80, 0.95f));
    draw_figure(canvas, grade);
    draw_badge(canvas, 174, 52, 36, grade, can_act ? rgb(255, 236, 80) : grade_colour(grade));
}

void draw_tower(Canvas& canvas, int level)
{
    const Rgba stone = level == 1 ? rgb(170, 128, 84) : rgb(170, 170, 180);
    // Level 1 gives half 34 and top 98, level 3 gives 50 and 42; the foot stays on k_ground.
    const float half = 26 + 8.0f * level;
    const float top = k_ground - 70 - 28.0f * level;
    inked(canvas, RoundedBox{{k_mid, (top + k_ground) / 2}, half, (k_ground - top) / 2, 3}, stone);
    draw_battlements(canvas, k_mid, top, half + 6, stone);
    canvas.fill(RoundedBox{{k_mid, k_ground - 20}, 13, 20, 10}, k_outline);
    // One window per level, 30 pixels apart. The lowest one ends at y 136 + 2 * level, at most 142
    // for level 3, which keeps it above the door's top at 156.
    for (int row = 1; row < level + 1; ++row)
        canvas.fill(RoundedBox{{k_mid, top + 30.0f * row}, 7, 10, 3}, k_outline);
    draw_badge(canvas, 176, 52, 36, level, rgb(120, 170, 255));
}

void draw_farm(Canvas& canvas)
{
    // Field rows in front, the barn behind.
    for (int i = 0; i < 3; ++i)
        canvas.fill(Capsule{{40.0f + 10 * i, 184.0f + 9 * i}, {184.0f - 10 * i, 184.0f + 9 * i}, 3.5f}, rgb(236, 200, 60));
    inked(canvas, RoundedBox{{k_mid, 136}, 60, 38, 3}, rgb(196, 52, 44));
    // The roof's base lies 6 pixels below the top of the wall, so it has to be drawn after the
    // wall to cover that edge.
    inked(canvas, triangle({k_mid - 74, 104}, {k_mid, 48}, {k_mid + 74, 104}), rgb(120, 60, 40));
    canvas.fill(RoundedBox{{k_mid, 150}, 20, 24, 2}, rgb(250, 240, 220));
    // Both bars run from corner to corner of the door, in the red of the wall.
    canvas.fill(Capsule{{k_mid - 20, 126}, {k_mid + 20, 174}, 3}, rgb(196, 52, 44));
    canvas.fill(Capsule{{k_mid + 20, 126}, {k_mid - 20, 174}, 3}, rgb(196, 52, 44));
}

void draw_capital(Canvas& canvas)
{
    const Rgba wall = rgb(236, 220, 170);
    // The pole comes first, so that its foot at y 104 disappears behind the roof, whose peak is at
    // 80.
    canvas.fill(Capsule{{k_mid + 2, 104}, {k_mid + 2, 24}, 4}, k_outline);
    inked(canvas, Polygon{{{k_mid + 6, 26}, {k_mid + 64, 42}, {k_mid + 6, 60}}}, gold(), 3);
    for (float dx : {-58.0f, 58.0f}) {
        inked(canvas, RoundedBox{{k_mid + dx, 150}, 22, 46, 2}, wall);
        draw_battlements(canvas, k_mid + dx, 104, 26, wall);
    }
    // The middle part overlaps the inner edge of both towers by 4 pixels and must follow them to
    // stand in front.
    inked(canvas, RoundedBox{{k_mid, 150}, 40, 40, 2}, shade(wall, -0.1f));
    inked(canvas, triangle({k_mid - 48, 112}, {k_mid, 80}, {k_mid + 48, 112}), rgb(40, 90, 200));
    canvas.fill(RoundedBox{{k_mid, 172}, 14, 20, 12}, k_outline);
    inked(canvas, star({k_mid, 138}, 16, 5, 0.45f), gold(), 3);
}

void draw_grave(Canvas& canvas)
{
    canvas.fill(Ellipse{{k_mid, k_ground - 6}, 70, 18}, rgb(110, 80, 50));
    const Rgba stone = rgb(150, 150, 160);
    inked(canvas, RoundedBox{{k_mid, 142}, 40, 52, 3}, stone);
    inked(canvas, Circle{{k_mid, 94}, 40}, stone);
    // The rim of the round top has just left a dark line across the slab. This second fill,
    // without a rim, covers the line and joins both shapes into one stone.
    canvas.fill(RoundedBox{{k_mid, 140}, 40, 50, 3}, stone);
    canvas.fill(RoundedBox{{k_mid, 120}, 6, 34, 2}, rgb(70, 70, 80));
    canvas.fill(RoundedBox{{k_mid, 108}, 22, 6, 2}, rgb(70, 70, 80));
}

void draw_tree(Canvas& canvas, bool palm)
{
    const Rgba bark = rgb(120, 78, 40);
    if (palm) {
        for (int i = 0; i < 6; ++i) {
            // Six pieces lead from t = 0 near the ground to t = 1 at the crown. The square of t
            // bends the trunk more the higher it gets, and the radius falls from 10 to 7.5. The
            // rim of each piece crosses the end of the one below, which gives the bark its rings.
            const float t0 = i / 6.0f, t1 = (i + 1) / 6.0f;
            inked(canvas, Capsule{{k_mid + 24 * t0 * t0, k_ground - 8 - 120 * t0}, {k_mid + 24 * t1 * t1, k_ground - 8 - 120 * t1}, 10 - 3 * t0}, bark, 3);
        }
        // Four fronds hanging from the crown: arcs of circles beside and below it.
        const Point top{k_mid + 24, k_ground - 128};
        // dx and dy lead from the crown to the centre of the arc; a0 and a1 are the arc's ends in
        // degrees.
        struct Frond {
            float dx, dy, a0, a1;
        };
        const Frond fronds[] = {{-44, 34, 230, 300}, {-30, 20, 250, 330}, {30, 20, 210, 290}, {44, 34, 240, 310}};
        for (const Frond& f : fronds)
            inked(canvas, Arc{{top.x + f.dx, top.y + f.dy}, 44, f.a0, f.a1, 8}, rgb(60, 170, 60), 3);
        // `top` has to match the trunk's last point, 112 + 24 = 136 and 196 - 8 - 120 = 68, or the
        // crown would float beside the trunk. The disc hides that end.
        inked(canvas, Circle{top, 12}, rgb(140, 96, 40), 3);
        return;
    }
    inked(canvas, RoundedBox{{k_mid, k_ground - 26}, 14, 30, 4}, bark);
    const Rgba leaf = rgb(36, 130, 50);
    // The three dark discs come before the green ones and are 4 pixels wider. Calling inked() for
    // one disc after another would leave rims inside the crown.
    for (const Point p : {Point{k_mid - 34, 118}, Point{k_mid + 34, 118}, Point{k_mid, 76}})
        canvas.fill(Circle{p, 48}, k_outline);
    for (const Point p : {Point{k_mid - 34, 118}, Point{k_mid + 34, 118}, Point{k_mid, 76}})
        canvas.fill(Circle{p, 44}, leaf);
    canvas.fill(Circle{{k_mid - 16, 66}, 14}, shade(leaf, 0.3f));
}

void draw_creep(Canvas& canvas, int grade)
{
    const Rgba skin = rgb(120, 186, 90);
    inked(canvas, Capsule{{k_mid - 40, 150}, {k_mid - 70, 96}, 10}, skin);
    inked(canvas, Capsule{{k_mid + 40, 150}, {k_mid + 70, 96}, 10}, skin);
    inked(canvas, Ellipse{{k_mid, 150}, 50, 46}, rgb(90, 90, 110));
    inked(canvas, Circle{{k_mid, 100}, 44}, skin);
    for (float dx : {-17.0f, 17.0f}) {
        canvas.fill(Circle{{k_mid + dx, 92}, 11}, rgb(255, 255, 200));
        canvas.fill(Circle{{k_mid + dx, 93}, 5}, rgb(200, 20, 20));
    }
    Polygon mouth;
    // Seven points zigzag from x 88 to 136, with y 118 and 126 in turn. The two points after the
    // loop run back along the bottom at y 132 and complete the shape.
    for (int i = 0; i <= 6; ++i)
        mouth.v.push_back({k_mid - 24 + 8.0f * i, i % 2 == 0 ? 118.0f : 126.0f});
    mouth.v.push_back({k_mid + 24, 132});
    mouth.v.push_back({k_mid - 24, 132});
    canvas.fill(mouth, k_outline);
    if (grade > 0)
        draw_badge(canvas, 176, 52, 36, grade, rgb(200, 40, 40));
}

void draw_bubble(Canvas& canvas, int kind, int phase)
{
    constexpr float to_radians = 3.14159265f / 180.0f;
    const Point c{k_mid, k_mid};
    canvas.fill(Circle{c, 80}, rgb(170, 220, 255, 0.28f));
    canvas.fill(outline(Circle{c, 80}, 4), rgb(240, 250, 255, 0.9f));
    // Phase 0 puts the shine at the upper left, near (75, 75). Each step turns it by 45 degrees,
    // clockwise because y grows downward, so phases 0 to 7 make one full turn.
    const float angle = (-135 + 45.0f * phase) * to_radians;
    canvas.fill(Ellipse{{c.x + 52 * std::cos(angle), c.y + 52 * std::sin(angle)}, 14, 14}, rgb(255, 255, 255, 0.95f));
    if (kind > 1)
        draw_text(canvas, std::to_string(kind), c.x, c.y, 60, rgb(255, 255, 255), 4, rgb(40, 80, 140));
}

void draw_shadow(Canvas& canvas)
{
    // Same canvas size and ground point as the figures, so the shadow lies at their feet when both
    // pictures are placed alike.
    canvas.fill(Ellipse{{k_mid, k_ground}, 62, 18}, rgb(0, 0, 0, 0.4f));
}

void draw_coin(Canvas& canvas)
{
    const Point c{k_mid, k_mid};
    canvas.fill(Circle{c, 64}, rgb(150, 100, 10));
    canvas.fill(Circle{c, 58}, gold());
    canvas.fill(outline(Circle{c, 44}, 3), rgb(200, 140, 10));
    draw_text(canvas, "$", c.x, c.y, 56, rgb(160, 104, 8));
}

} // namespace tools
