// Painters of the animals and of what they wear and hold. Each part picture is
// drawn in its body picture's coordinates (useBodyFrame), so it lands where it
// belongs when the game puts its top-left corner at the part position.
#include "AnimalPainter.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

// Draws cartoon animals, their clothes and their toys with cairo, one picture per call. Body,
// head, eyes and worn items are laid out from the Species measurements in body coordinates, where
// y grows upwards, and their painters reset the matrix when done. The mouth and the toys stay in
// picture coordinates, where y grows downwards. Item numbers are split by remainder and division
// into shape and pattern. Later shapes cover earlier ones, so call order matters: ears go before
// the face that hides their roots. paintAnimal renders the parts separately and stacks them.
static void paintEars(cairo_t* cr, const Species& sp, Fur fur) {
    const double a = sp.axis, fy = sp.faceY, rx = sp.faceRx, ry = sp.faceRy;
    switch (sp.animal) {
        case Animal::Cat:
            for (int side : {-1, 1}) {
                // The outer triangle starts beside the face and peaks 2 points below the picture's
                // top edge; the pink one after it peaks 12 points lower, which leaves a rim of fur
                // around it.
                cairo_move_to(cr, a + side * rx * 0.95, fy + ry * 0.25);
                cairo_line_to(cr, a + side * rx * 0.80, sp.head.top - 2);
                cairo_line_to(cr, a + side * rx * 0.25, fy + ry * 0.85);
                cairo_close_path(cr);
                fillPattern(cr, fur.colour, fur.pattern);
                outline(cr, fur.colour, 2.5);
                cairo_move_to(cr, a + side * rx * 0.82, fy + ry * 0.45);
                cairo_line_to(cr, a + side * rx * 0.76, sp.head.top - 14);
                cairo_line_to(cr, a + side * rx * 0.42, fy + ry * 0.80);
                cairo_close_path(cr);
                setColour(cr, {0.98, 0.70, 0.75, 1});
                cairo_fill(cr);
            }
            break;
        case Animal::Dog:
            break;  // floppy ears hang over the face, painted after it
        case Animal::Bear:
            for (int side : {-1, 1}) {
                ellipse(cr, a + side * rx * 0.62, fy + ry * 0.82, 19, 19);
                fillPattern(cr, fur.colour, fur.pattern);
                outline(cr, fur.colour, 2.5);
                ellipse(cr, a + side * rx * 0.62, fy + ry * 0.82, 9.5, 9.5);
                setColour(cr, shade(fur.colour, 0.75));
                cairo_fill(cr);
            }
            break;
        case Animal::Rabbit:
            for (int side : {-1, 1}) {
                // From inside the face up to 6 points below the picture's top edge.
                const double tip = sp.head.top - 6, root = fy + ry - 14;
                // The ellipse is given by centre and half-height, so both follow from tip and
                // root: a tip at 200 and a root at 120 would give a centre at 160 and a
                // half-height of 40.
                const double ex = a + side * 27, ey = (tip + root) / 2, ery = (tip - root) / 2;
                ellipse(cr, ex, ey, 17, ery);
                fillPattern(cr, fur.colour, fur.pattern);
                outline(cr, fur.colour, 2.5);
                // The inner ear shares the centre but is 9 points narrower and 8 points shorter on
                // each side, so fur shows all round it.
                ellipse(cr, ex, ey, 8, ery - 8);
                setColour(cr, {0.98, 0.72, 0.78, 1});
                cairo_fill(cr);
            }
            break;
    }
}

// The head picture: ears, face, muzzle, nose, whiskers; the eyes and the cat's
// mouth are their own pictures.
void paintHead(cairo_t* cr, const Species& sp, int bodyType, int item) {
    const Fur fur = furOf(bodyType, item);
    useBodyFrame(cr, sp.head.x, sp.head.top);
    const double a = sp.axis, fy = sp.faceY, rx = sp.faceRx, ry = sp.faceRy;
    // The ears must come before the face ellipse, which covers their lower ends. For the dog this
    // call paints nothing.
    paintEars(cr, sp, fur);
    ellipse(cr, a, fy, rx, ry);
    // Pattern 4 is replaced by 0 on the face only; the ears, and the torso and limbs in paintBody,
    // still receive it.
    fillPattern(cr, fur.colour, fur.pattern == 4 ? 0 : fur.pattern);
    outline(cr, fur.colour, 3);
    const Colour muzzle = shade(fur.colour, 1.45);
    // Used by the dog and the bear; the cat and the rabbit get a pink nose instead.
    const Colour nose = {0.35, 0.2, 0.2, 1};
    switch (sp.animal) {
        case Animal::Cat:
            ellipse(cr, a, fy - ry * 0.55, rx * 0.42, ry * 0.34);
            setColour(cr, muzzle);
            cairo_fill(cr);
            // A triangle pointing down: y grows upwards here, so the corner at 0.58 of the face's
            // half-height lies below the two at 0.45.
            cairo_move_to(cr, a - 7, fy - ry * 0.45);
            cairo_line_to(cr, a + 7, fy - ry * 0.45);
            cairo_line_to(cr, a, fy - ry * 0.58);
            cairo_close_path(cr);
            setColour(cr, {0.95, 0.5, 0.6, 1});
            cairo_fill(cr);
            setColour(cr, {0.2, 0.2, 0.2, 1});
            cairo_set_line_width(cr, 1.6);
            for (int side : {-1, 1})
                for (int k = -1; k <= 1; ++k) {
                    // The three whiskers on a side start 4 points apart and end 9 points apart, so
                    // they fan out, and they end at 1.05 of the half-width, just outside the face.
                    cairo_move_to(cr, a + side * rx * 0.30, fy - ry * 0.55 + k * 4);
                    cairo_line_to(cr, a + side * rx * 1.05, fy - ry * 0.55 + k * 9);
                }
            // One stroke draws all six whiskers, since they share colour and width and were
            // collected in a single path.
            cairo_stroke(cr);
            break;
        case Animal::Dog:
            // The muzzle reaches 0.72 + 0.40 = 1.12 half-heights below the centre, so it hangs a
            // little over the lower edge of the face.
            ellipse(cr, a, fy - ry * 0.72, rx * 0.5, ry * 0.40);
            setColour(cr, muzzle);
            // The path has to survive the fill, because outline works on the same ellipse.
            cairo_fill_preserve(cr);
            outline(cr, fur.colour, 1.5);
            ellipse(cr, a, fy - ry * 0.55, 9, 6);
            setColour(cr, nose);
            cairo_fill(cr);
            cairo_move_to(cr, a - 10, fy - ry * 0.92);
            // The control points lie lower than both ends, which bends the line into a smile.
            cairo_curve_to(cr, a - 5, fy - ry * 1.0, a + 5, fy - ry * 1.0, a + 10, fy - ry * 0.92);
            setColour(cr, nose);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            for (int side : {-1, 1}) {  // floppy ears
                // Painted after the face so that the ears lie on top of it. They span from 0.75
                // half-heights above the face's centre to 0.95 below it.
                ellipse(cr, a + side * rx * 0.95, fy - ry * 0.1, 19, ry * 0.85);
                fillPattern(cr, shade(fur.colour, 0.7), fur.pattern);
                outline(cr, fur.colour, 2.5);
            }
            break;
        case Animal::Bear:
            ellipse(cr, a, fy - ry * 0.5, rx * 0.4, ry * 0.3);
            setColour(cr, muzzle);
            cairo_fill_preserve(cr);
            outline(cr, fur.colour, 1.5);
            ellipse(cr, a, fy - ry * 0.38, 9, 6);
            setColour(cr, nose);
            cairo_fill(cr);
            // Two separate strokes in one path: a short vertical line down from the nose, then the
            // curved mouth beneath it.
            cairo_move_to(cr, a, fy - ry * 0.45);
            cairo_line_to(cr, a, fy - ry * 0.62);
            cairo_move_to(cr, a - 9, fy - ry * 0.66);
            cairo_curve_to(cr, a - 4, fy - ry * 0.72, a + 4, fy - ry * 0.72, a + 9, fy - ry * 0.66);
            // No colour is set for this stroke; it takes the nose colour that is still the current
            // source after the fill above.
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            break;
        case Animal::Rabbit:
            for (int side : {-1, 1}) {
                // The cheeks are 14 points in half-width but only 11 off the axis, so each crosses
                // the axis by 3 points and the two join without a gap.
                ellipse(cr, a + side * 11, fy - ry * 0.45, 14, 11);
                setColour(cr, muzzle);
                cairo_fill(cr);
            }
            ellipse(cr, a, fy - ry * 0.3, 7, 5);
            setColour(cr, {0.95, 0.5, 0.6, 1});
            cairo_fill(cr);
            // The rectangle starts at its lower edge and grows 11 points upwards, over the lower
            // part of the cheeks, so it has to follow them.
            cairo_rectangle(cr, a - 6, fy - ry * 0.78, 12, 11);
            setColour(cr, {1, 1, 1, 1});
            cairo_fill_preserve(cr);
            setColour(cr, {0.4, 0.4, 0.4, 1});
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            break;
    }
    // Undoes useBodyFrame, so that whatever is drawn next on this context starts from plain
    // picture coordinates.
    cairo_identity_matrix(cr);
}

// The body picture: tail, legs, torso, arms; everything above the neck is the head's.
void paintBody(cairo_t* cr, const Species& sp, int bodyType, int item) {
    const Fur fur = furOf(bodyType, item);
    // The body picture is the frame's own reference: its left edge is x = 0 and its top edge is y
    // = bodyH.
    useBodyFrame(cr, 0, sp.bodyH);
    const double a = sp.axis, ty = sp.torsoY, rx = sp.torsoRx, ry = sp.torsoRy, fy = sp.feetY;
    // Rounds the free ends of the tail strokes, which would otherwise be cut off square.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // tail, behind everything
    switch (sp.animal) {
        case Animal::Cat:
            cairo_move_to(cr, a + rx * 0.8, ty - ry * 0.6);
            cairo_curve_to(cr, a + rx * 1.6, ty - ry * 0.4, a + rx * 1.3, ty + ry * 0.6, a + rx * 1.55, ty + ry * 0.95);
            setColour(cr, shade(fur.colour, 0.45));
            // The tail is one curve stroked twice: 17 points wide in the dark shade, then 12 in
            // the fur colour. That leaves a border of (17 - 12) / 2 = 2.5 points on each side.
            cairo_set_line_width(cr, 17);
            // Keeps the curve for the second, narrower stroke.
            cairo_stroke_preserve(cr);
            setColour(cr, fur.colour);
            cairo_set_line_width(cr, 12);
            cairo_stroke(cr);
            break;
        case Animal::Dog:
            cairo_move_to(cr, a + rx * 0.85, ty);
            cairo_curve_to(cr, a + rx * 1.3, ty + ry * 0.2, a + rx * 1.4, ty + ry * 0.7, a + rx * 1.5, ty + ry * 1.0);
            setColour(cr, shade(fur.colour, 0.45));
            // The same double stroke as for the cat, with 15 and 10 points, so the border is again
            // 2.5 points.
            cairo_set_line_width(cr, 15);
            cairo_stroke_preserve(cr);
            setColour(cr, fur.colour);
            cairo_set_line_width(cr, 10);
            cairo_stroke(cr);
            break;
        case Animal::Bear:
            // The centre lies at 0.9 of the torso's half-width, so the torso, painted later, hides
            // the inner part and leaves a stub at the side.
            ellipse(cr, a + rx * 0.9, ty - ry * 0.5, 14, 14);
            fillPattern(cr, fur.colour, fur.pattern);
            outline(cr, fur.colour, 2);
            break;
        case Animal::Rabbit:
            break;  // the pompom tail is drawn in front, at the side
    }
    // legs and feet
    for (int side : {-1, 1}) {
        const double lx = a + side * rx * 0.42;
        // The leg runs from 4 points above feetY to 4 points above the torso's centre. Its upper
        // part is hidden only because the torso is painted afterwards.
        roundedRect(cr, lx - rx * 0.2, fy + 4, rx * 0.4, ty - fy, rx * 0.18);
        fillPattern(cr, fur.colour, fur.pattern);
        outline(cr, fur.colour, 2.5);
        // The foot is moved 3 points outwards from its leg, so the feet point away from each
        // other.
        ellipse(cr, lx + side * 3, fy + 8, rx * 0.28, 9);
        setColour(cr, shade(fur.colour, sp.animal == Animal::Rabbit ? 1.3 : 0.95));
        cairo_fill_preserve(cr);
        outline(cr, fur.colour, 2);
    }
    // torso with a lighter belly
    ellipse(cr, a, ty, rx, ry);
    fillPattern(cr, fur.colour, fur.pattern);
    outline(cr, fur.colour, 3);
    // White at 35 percent opacity lets the fur pattern show through. The ellipse ends 0.75
    // half-heights below the torso's centre and so stays inside the torso.
    ellipse(cr, a, ty - ry * 0.15, rx * 0.55, ry * 0.6);
    setColour(cr, {1, 1, 1, 0.35});
    cairo_fill(cr);
    // arms
    for (int side : {-1, 1}) {
        // The arm covers 0.70 to 1.14 of the torso's half-width, so it overlaps the side of the
        // torso and must be painted after it.
        ellipse(cr, a + side * rx * 0.92, ty, rx * 0.22, ry * 0.48);
        fillPattern(cr, fur.colour, fur.pattern);
        outline(cr, fur.colour, 2.5);
    }
    // Painted last so that neither torso nor arm covers it; the tails of the other animals were
    // painted before the torso.
    if (sp.animal == Animal::Rabbit) {
        ellipse(cr, a + rx * 0.95, ty - ry * 0.6, 13, 13);
        setColour(cr, {1, 1, 1, 1});
        cairo_fill_preserve(cr);
        outline(cr, {0.8, 0.8, 0.8, 1}, 2);
    }
    cairo_identity_matrix(cr);
}

// Eyes: two eyes on the axis of the head; the item picks colour and shape.
void paintEyes(cairo_t* cr, const Species& sp, int item) {
    const Colour iris = itemColour(item);
    // Shape changes with each item and lashes with each group of three, so the combinations repeat
    // after six items. Item 5 gives 4 % 3 = 1, tall, and 4 / 3 = 1, with lashes.
    const int shape = (item - 1) % 3;  // round, tall, sleepy
    const int lashes = ((item - 1) / 3) % 2;
    useBodyFrame(cr, sp.eyes.x, sp.eyes.top);
    const double r = sp.eyeR;
    for (int side : {-1, 1}) {
        const double ex = sp.axis + side * sp.eyeDx, ey = sp.eyeY;
        const double ry = shape == 1 ? r * 1.3 : r;
        // The half-height is capped at 2 points less than half the picture's height, to leave room
        // for the outline. With eyeR 12 and a picture 30 high, a tall eye would want 15.6 and get
        // 13.
        ellipse(cr, ex, ey, r, std::min(ry, sp.eyes.h / 2 - 2));
        setColour(cr, {1, 1, 1, 1});
        cairo_fill_preserve(cr);
        outline(cr, {0.3, 0.3, 0.3, 1}, 2);
        // The iris applies the same cap as the white, so the two keep their proportion when a tall
        // eye is limited.
        ellipse(cr, ex, ey - 1, r * 0.65, std::min(ry, sp.eyes.h / 2 - 2) * 0.7);
        setColour(cr, iris);
        cairo_fill(cr);
        ellipse(cr, ex, ey - 1, r * 0.3, r * 0.35);
        setColour(cr, {0.05, 0.05, 0.1, 1});
        cairo_fill(cr);
        // The highlight is offset to the upper right in both eyes and is not mirrored by side, so
        // the light seems to come from one direction.
        ellipse(cr, ex + r * 0.25, ey + r * 0.25, r * 0.18, r * 0.18);
        setColour(cr, {1, 1, 1, 1});
        cairo_fill(cr);
        if (shape == 2) {  // eyelid
            // The lid covers the eye from just above its centre upwards. It has to come after
            // iris, pupil and highlight, or they would show on top of it.
            cairo_rectangle(cr, ex - r - 1, ey + 1, 2 * r + 2, r + 2);
            setColour(cr, shade(iris, 0.8));
            cairo_fill(cr);
        }
        if (lashes) {
            setColour(cr, {0.1, 0.1, 0.1, 1});
            cairo_set_line_width(cr, 2);
            for (int k = -1; k <= 1; ++k) {
                // The lashes start close above the round eye's edge and spread from 0.5 to 0.8 of
                // the radius, so the outer two lean away from the middle one.
                cairo_move_to(cr, ex + k * r * 0.5, ey + r * 0.9);
                cairo_line_to(cr, ex + k * r * 0.8, ey + r * 1.3);
            }
            cairo_stroke(cr);
        }
    }
    cairo_identity_matrix(cr);
}

// Cat mouth frame f of 11: closed at 1 and 11, widest at 6.
void paintMouth(cairo_t* cr, int frame, int w, int h) {
    // Half a sine wave over the eleven frames: frame 1 gives 0, frame 2 about 0.31, frame 6 gives
    // 1, and the values fall again in mirror order.
    const double open = std::sin(M_PI * (frame - 1) / 10.0);
    const double cx = w / 2.0;
    // At frame 11 the sine of pi comes out as a tiny non-zero number, so comparing with 0 would
    // not do. Frames 2 to 10 are well above the limit.
    if (open > 0.05) {
        // The upper edge lies at 6 - open and hardly moves, while the lower edge drops to 8 + 15 *
        // open. The mouth therefore opens downwards, to y = 23 at frame 6.
        ellipse(cr, cx, 7 + open * 7, 9 + open * 4, open * 8 + 1);
        setColour(cr, {0.55, 0.1, 0.15, 1});
        cairo_fill(cr);
        // The tongue sinks as the mouth opens and stays inside it: at frame 6 it spans 15.5 to
        // 22.5, against 5 to 23 for the opening.
        ellipse(cr, cx, 8 + open * 11, 6 + open * 2, open * 3 + 0.5);
        setColour(cr, {0.95, 0.45, 0.55, 1});
        cairo_fill(cr);
    }
    setColour(cr, {0.2, 0.15, 0.15, 1});
    cairo_set_line_width(cr, 2);
    // With y downwards, going from pi back to 0 passes through the lower half of the circle. The
    // first arc ends at cx, exactly where the second begins, so the two join into one lip line.
    cairo_arc_negative(cr, cx - 6, 4, 6, M_PI, 0);
    cairo_arc_negative(cr, cx + 6, 4, 6, M_PI, 0);
    cairo_stroke(cr);
}

void paintCoat(cairo_t* cr, const Species& sp, int item) {
    const Colour c = itemColour(item);
    // Pattern changes with each item and cut with each group of four, which gives twelve
    // combinations before they repeat. Item 7 gives 6 % 4 = 2 for the pattern and 6 / 4 = 1 for
    // the cut, a dress.
    const int pattern = (item - 1) % 4;
    const int cut = ((item - 1) / 4) % 3;  // shirt, dress, jacket
    useBodyFrame(cr, sp.coat.x, sp.coat.top);
    const double a = sp.axis, rx = sp.torsoRx;
    // The coat starts 6 points above the face's lower edge, so no gap opens under the chin when
    // the head lies over it, and it ends shortly before the torso's lower edge.
    const double top = sp.faceY - sp.faceRy + 6, hem = sp.torsoY - sp.torsoRy * 0.85;
    // Only the dress flares out; the other two cuts hang almost straight at the torso's width.
    const double hemW = cut == 1 ? rx * 1.25 : rx * 1.02;
    for (int side : {-1, 1}) {  // sleeves
        // The sleeves go first, so that the front piece painted next covers their inner edges at
        // the shoulder.
        cairo_move_to(cr, a + side * rx * 0.7, top);
        cairo_line_to(cr, a + side * rx * 1.18, top - 30);
        cairo_line_to(cr, a + side * rx * 1.05, top - 48);
        cairo_line_to(cr, a + side * rx * 0.8, top - 30);
        cairo_close_path(cr);
        fillPattern(cr, c, pattern);
        outline(cr, c, 2);
    }
    cairo_move_to(cr, a - rx * 0.72, top);
    cairo_line_to(cr, a + rx * 0.72, top);
    cairo_line_to(cr, a + hemW, hem);
    cairo_line_to(cr, a - hemW, hem);
    cairo_close_path(cr);
    fillPattern(cr, c, pattern);
    outline(cr, c, 2.5);
    // collar
    cairo_move_to(cr, a - 16, top);
    cairo_line_to(cr, a, top - 14);
    cairo_line_to(cr, a + 16, top);
    setColour(cr, {1, 1, 1, 1});
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    if (cut == 2)
        for (int k = 1; k <= 3; ++k) {
            // Three buttons, a quarter of the remaining length apart. If top and hem were 60
            // points apart, the step would be 10 and the buttons would sit 24, 34 and 44 points
            // below the top.
            ellipse(cr, a, top - 14 - k * (top - hem - 20) / 4, 3.5, 3.5);
            setColour(cr, shade(c, 0.4));
            cairo_fill(cr);
        }
    cairo_identity_matrix(cr);
}

void paintAccessory(cairo_t* cr, const Species& sp, int item) {
    const Colour c = itemColour(item);
    const int pattern = (item - 1) % 4;
    // Each kind spans four items, one per pattern, and the cycle restarts after sixteen. Item 10
    // gives pattern 1 and 9 / 4 = 2. What a kind looks like depends on the style branch below.
    const int kind = ((item - 1) / 4) % 4;
    const double a = sp.axis;
    useBodyFrame(cr, sp.acc.x, sp.acc.top);
    if (sp.accStyle == AccStyle::Neck) {
        // The neckline lies 2 points below the face's lower edge; the half-width leaves 4 points
        // free at each side of the picture for the outline.
        const double ny = sp.faceY - sp.faceRy - 2, hw = sp.acc.w / 2 - 4;
        if (kind == 1) {  // necklace with a pendant
            cairo_move_to(cr, a - hw, ny + 4);
            // The chain sags to ny - 9.5 at its middle, a quarter of the end height plus three
            // quarters of the control height. The pendant's top, at ny - 8, therefore meets it.
            cairo_curve_to(cr, a - hw * 0.5, ny - 14, a + hw * 0.5, ny - 14, a + hw, ny + 4);
            setColour(cr, {0.85, 0.7, 0.2, 1});
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            ellipse(cr, a, ny - 16, 8, 8);
            fillPattern(cr, c, 0);
            outline(cr, c, 2);
        } else if (kind == 2) {  // bow tie
            for (int side : {-1, 1}) {
                // Both loops start at the same point on the axis; the knot is painted last to
                // cover the place where they meet.
                cairo_move_to(cr, a, ny - 6);
                cairo_line_to(cr, a + side * 24, ny + 6);
                cairo_line_to(cr, a + side * 24, ny - 18);
                cairo_close_path(cr);
                fillPattern(cr, c, pattern);
                outline(cr, c, 2);
            }
            ellipse(cr, a, ny - 6, 6, 6);
            setColour(cr, shade(c, 0.6));
            cairo_fill(cr);
        } else {  // scarf or a collar with a bell
            // Kinds 0 and 3 share this band, which spans from ny - 9 to ny + 7.
            roundedRect(cr, a - hw, ny - 9, 2 * hw, 16, 8);
            fillPattern(cr, c, pattern);
            outline(cr, c, 2);
            if (kind == 0) {
                // The hanging end runs from 3 points above the picture's lower edge up to ny - 3,
                // so its top overlaps the band and looks attached.
                roundedRect(cr, a + hw * 0.3, sp.acc.top - sp.acc.h + 3, 16, ny - (sp.acc.top - sp.acc.h) - 6, 5);
                fillPattern(cr, c, pattern);
                outline(cr, c, 2);
            } else {
                // The bell's top reaches ny - 8, one point into the band, so that it hangs from it
                // without a gap.
                ellipse(cr, a, ny - 16, 8, 8);
                setColour(cr, {0.95, 0.8, 0.2, 1});
                cairo_fill_preserve(cr);
                outline(cr, {0.95, 0.8, 0.2, 1}, 1.5);
            }
        }
    } else if (sp.accStyle == AccStyle::Belt) {
        // The belt follows the middle of the accessory box, not the torso's centre, so moving that
        // box moves the belt.
        const double by = sp.acc.top - sp.acc.h / 2;
        roundedRect(cr, a - sp.torsoRx * 0.95, by - 8, sp.torsoRx * 1.9, 16, 4);
        fillPattern(cr, c, pattern);
        outline(cr, c, 2);
        // Kinds 0 and 2 get the buckle, kinds 1 and 3 a pouch at the left end of the box.
        if (kind % 2 == 0) {
            cairo_rectangle(cr, a - 9, by - 9, 18, 18);
            setColour(cr, {0.9, 0.75, 0.2, 1});
            cairo_fill_preserve(cr);
            outline(cr, {0.9, 0.75, 0.2, 1}, 2);
        } else {
            roundedRect(cr, sp.acc.x + 4, sp.acc.top - sp.acc.h + 2, 40, 34, 6);
            fillPattern(cr, shade(c, 0.8), pattern);
            outline(cr, c, 2);
        }
    } else {  // held at the side: balloon, flower, bag, lollipop
        // The box reaches left of the body picture, often off screen: keep the item in its right half.
        const double cx = sp.acc.x + sp.acc.w * 0.78, bottom = sp.acc.top - sp.acc.h + 4;
        const double cy = sp.acc.top - 30;
        setColour(cr, {0.3, 0.5, 0.2, 1});
        cairo_set_line_width(cr, kind == 2 ? 3 : 2);
        // The stem, string or strap is painted first, so the item itself covers the upper end.
        cairo_move_to(cr, cx + 20, bottom + 10);
        cairo_line_to(cr, cx, cy - 10);
        cairo_stroke(cr);
        if (kind == 2) {
            roundedRect(cr, cx - 26, bottom, 44, 36, 6);
            fillPattern(cr, c, pattern);
            outline(cr, c, 2);
        } else {
            // Kind 0 is a taller oval whose top comes to 5 points below the picture's upper edge;
            // kinds 1 and 3 are circles of radius 16.
            ellipse(cr, cx, cy, kind == 0 ? 20 : 16, kind == 0 ? 25 : 16);
            fillPattern(cr, c, pattern);
            outline(cr, c, 2);
            if (kind == 1)
                for (int k = 0; k < 6; ++k) {
                    // Six petals, 60 degrees apart, are centred on the rim of the disc. They come
                    // after it and so lie over its edge.
                    ellipse(cr, cx + 16 * std::cos(k * M_PI / 3), cy + 16 * std::sin(k * M_PI / 3), 7, 7);
                    setColour(cr, shade(c, 1.4));
                    cairo_fill(cr);
                }
        }
    }
    cairo_identity_matrix(cr);
}

// Headwear (the dog's jewelry uses the same slot): hats, crowns, bows, flowers.
void paintHeadwear(cairo_t* cr, const Species& sp, int item) {
    const Colour c = itemColour(item);
    const int pattern = (item - 1) % 4;
    // Each kind lasts for two items, while the pattern runs through four, so the pairs repeat only
    // after twenty items. Item 7 gives pattern 2 and (6 / 2) % 5 = 3, a bow.
    const int kind = ((item - 1) / 2) % 5;
    useBodyFrame(cr, sp.hat.x, sp.hat.top);
    const double a = sp.axis;
    // The hat sits at 72 percent of the face's upper half, but no lower than 8 points above the
    // picture's own bottom edge, where brims and outlines would be cut off.
    const double base = std::max(sp.faceY + sp.faceRy * 0.72, sp.hat.top - sp.hat.h + 8);
    const double top = sp.hat.top - 9;  // the hat picture's top is the window's top for the cat and the bear
    // The narrower of head and picture decides the width, with 4 points kept free at each side.
    const double hw = std::min(sp.faceRx * 0.85, sp.hat.w / 2 - 4);
    switch (kind) {
        case 0:  // top hat
            roundedRect(cr, a - hw, base - 4, 2 * hw, 10, 4);
            fillPattern(cr, c, 0);
            outline(cr, c, 2);
            // The tall part begins at base + 4, 2 points below the brim's upper edge, so the two
            // overlap and no background shows between them.
            cairo_rectangle(cr, a - hw * 0.6, base + 4, hw * 1.2, top - base - 4);
            fillPattern(cr, c, pattern);
            outline(cr, c, 2);
            break;
        case 1:  // crown
            cairo_move_to(cr, a - hw * 0.8, base);
            for (int k = 0; k <= 4; ++k) {
                // The five points are 0.4 hw apart. Even ones reach the top and odd ones stop at
                // 45 percent of the height, which makes three spikes.
                cairo_line_to(cr, a - hw * 0.8 + k * hw * 0.4, k % 2 ? base + (top - base) * 0.45 : top);
            }
            cairo_line_to(cr, a + hw * 0.8, base);
            cairo_close_path(cr);
            // The metal is gold for each item; only the jewel shows the item's colour, and the
            // pattern is not used.
            fillPattern(cr, {0.95, 0.8, 0.2, 1}, 0);
            outline(cr, {0.95, 0.8, 0.2, 1}, 2);
            ellipse(cr, a, base + (top - base) * 0.3, 5, 5);
            setColour(cr, c);
            cairo_fill(cr);
            break;
        case 2:  // cap
            cairo_move_to(cr, a - hw * 0.85, base);
            // With both control points at the top, the dome itself rises to three quarters of the
            // way from base to top.
            cairo_curve_to(cr, a - hw * 0.85, top, a + hw * 0.85, top, a + hw * 0.85, base);
            cairo_close_path(cr);
            fillPattern(cr, c, pattern);
            outline(cr, c, 2);
            // The peak starts at the axis and extends to the right only, so the cap looks turned
            // to that side.
            roundedRect(cr, a, base - 3, hw * 1.1, 8, 4);
            fillPattern(cr, shade(c, 0.8), 0);
            outline(cr, c, 2);
            break;
        case 3:  // bow
            for (int side : {-1, 1}) {
                // The bow sits 0.4 hw right of the axis. Its loops meet at half height and are
                // then covered by the knot.
                cairo_move_to(cr, a + hw * 0.4, (base + top) / 2);
                cairo_line_to(cr, a + hw * 0.4 + side * 24, top);
                cairo_line_to(cr, a + hw * 0.4 + side * 24, base);
                cairo_close_path(cr);
                fillPattern(cr, c, pattern);
                outline(cr, c, 2);
            }
            ellipse(cr, a + hw * 0.4, (base + top) / 2, 7, 7);
            setColour(cr, shade(c, 0.6));
            cairo_fill(cr);
            break;
        default:  // party cone
            cairo_move_to(cr, a - hw * 0.5, base);
            // The tip stops 6 points short of the top, so that the pompom of radius 6 centred on
            // it ends exactly there.
            cairo_line_to(cr, a, top - 6);
            cairo_line_to(cr, a + hw * 0.5, base);
            cairo_close_path(cr);
            fillPattern(cr, c, 1);
            outline(cr, c, 2);
            ellipse(cr, a, top - 6, 6, 6);
            setColour(cr, {1, 1, 1, 1});
            cairo_fill(cr);
            break;
    }
    cairo_identity_matrix(cr);
}

// Entertainment items: toys drawn centred in their picture.
void paintToy(cairo_t* cr, int item, const Box& box) {
    const Colour c = itemColour(item);
    const int kind = (item - 1) % 6;
    // y grows downwards here, so half the height is added to the top. The radius is 45 percent of
    // the shorter side, which leaves a margin: a box of 100 x 80 gives r = 36.
    const double cx = box.x + box.w / 2, cy = box.top + box.h / 2, r = std::min(box.w, box.h) * 0.45;
    switch (kind) {
        case 0:  // ball
            ellipse(cr, cx, cy, r, r);
            fillPattern(cr, c, 1);
            outline(cr, c, 2.5);
            break;
        case 1:  // yarn
            ellipse(cr, cx, cy, r, r);
            fillPattern(cr, c, 0);
            outline(cr, c, 2);
            setColour(cr, shade(c, 0.6));
            cairo_set_line_width(cr, 1.5);
            for (int k = -2; k <= 2; ++k) {
                cairo_move_to(cr, cx - r * 0.9, cy + k * r * 0.3);
                // The control points pull the strand up on the left and down on the right, so each
                // of the five threads becomes a flat S.
                cairo_curve_to(cr, cx - r * 0.3, cy + k * r * 0.3 - r * 0.4, cx + r * 0.3, cy + k * r * 0.3 + r * 0.4,
                               cx + r * 0.9, cy + k * r * 0.3);
            }
            cairo_stroke(cr);
            break;
        case 2:  // fish
            ellipse(cr, cx - r * 0.15, cy, r * 0.85, r * 0.5);
            // The tail is added to the body's path, so one fill and one outline serve both. Its
            // tip at 0.6 r lies inside the body, which ends at 0.7 r.
            cairo_move_to(cr, cx + r * 0.6, cy);
            cairo_line_to(cr, cx + r * 1.1, cy - r * 0.5);
            cairo_line_to(cr, cx + r * 1.1, cy + r * 0.5);
            cairo_close_path(cr);
            fillPattern(cr, c, 2);
            outline(cr, c, 2);
            break;
        case 3:  // drum
            cairo_rectangle(cr, cx - r, cy - r * 0.5, 2 * r, r * 1.1);
            fillPattern(cr, c, 3);
            outline(cr, c, 2);
            // The skin is centred on the upper edge of the drum's side and painted after it, which
            // hides that straight edge.
            ellipse(cr, cx, cy - r * 0.5, r, r * 0.3);
            setColour(cr, {0.97, 0.95, 0.9, 1});
            cairo_fill_preserve(cr);
            outline(cr, c, 2);
            break;
        case 4:  // kite
            cairo_move_to(cr, cx, cy - r);
            cairo_line_to(cr, cx + r * 0.7, cy);
            cairo_line_to(cr, cx, cy + r);
            cairo_line_to(cr, cx - r * 0.7, cy);
            cairo_close_path(cr);
            fillPattern(cr, c, 0);
            outline(cr, c, 2);
            break;
        default:  // star wand
            cairo_move_to(cr, cx, cy + r * 0.2);
            cairo_line_to(cr, cx - r * 0.6, cy + r);
            setColour(cr, {0.5, 0.35, 0.2, 1});
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            for (int k = 0; k < 10; ++k) {
                // Ten corners, 36 degrees apart, alternate between the outer and the inner radius
                // and give five points. The first angle, -90 degrees, points straight up because y
                // grows downwards.
                const double rr = k % 2 ? r * 0.35 : r * 0.8;
                const double ang = -M_PI / 2 + k * M_PI / 5;
                if (k == 0) cairo_move_to(cr, cx + rr * std::cos(ang), cy - r * 0.2 + rr * std::sin(ang));
                else cairo_line_to(cr, cx + rr * std::cos(ang), cy - r * 0.2 + rr * std::sin(ang));
            }
            cairo_close_path(cr);
            fillPattern(cr, c, 0);
            outline(cr, c, 2);
            break;
    }
}

// A 480 x 320 scene; the variant picks the setting, the hue its colours.
void paintAnimal(cairo_t* cr, const Species& sp, int bodyType, int item, int eyes) {
    // Renders a part as a picture of its own and pastes it at its place. The painters end by
    // resetting the matrix, so drawing them straight on cr would lose the translation set here.
    auto part = [&](const Box& b, const Paint& p) {
        cairo_save(cr);
        // Turns the part's height in body coordinates into a distance from the top: with bodyH
        // 260, a part whose top is at 250 lands 10 points down.
        cairo_translate(cr, b.x, sp.bodyH - b.top);
        cairo_surface_t* s = render(static_cast<int>(b.w), static_cast<int>(b.h), p);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_paint(cr);
        // Gives up only this function's reference; the context keeps its own for as long as the
        // surface is its source.
        cairo_surface_destroy(s);
        cairo_restore(cr);
    };
    // From back to front: the head covers the body's upper end, and eyes and mouth need the face
    // beneath them.
    part({0, static_cast<double>(sp.bodyH), static_cast<double>(sp.bodyW), static_cast<double>(sp.bodyH)},
         [&](cairo_t* c) { paintBody(c, sp, bodyType, item); });
    part(sp.head, [&](cairo_t* c) { paintHead(c, sp, bodyType, item); });
    part(sp.eyes, [&](cairo_t* c) { paintEyes(c, sp, eyes); });
    // Only the cat has a separate mouth picture; frame 1 is the closed one, and its size has to
    // match the box.
    if (sp.animal == Animal::Cat)
        part({73, 192, 46, 24}, [](cairo_t* c) { paintMouth(c, 1, 46, 24); });
}

}  // namespace assetgen
