// Painters of the animals and of what they wear and hold: body, head, eyes,
// the cat's mouth frames, coats, accessories, headwear and toys. Items are
// numbered from 1; body types run from 1 to 4.
#pragma once

#include "Species.h"

namespace assetgen {

// The head picture: ears, face, muzzle, nose; the eyes and the cat's mouth are their own.
void paintHead(cairo_t* cr, const Species& sp, int bodyType, int item);
// The body picture: tail, legs, torso, arms; everything above the neck is the head's.
void paintBody(cairo_t* cr, const Species& sp, int bodyType, int item);
// Eyes item `item`: two eyes on the head's axis; the item picks colour and shape.
void paintEyes(cairo_t* cr, const Species& sp, int item);
// Cat mouth frame `frame` of 11 on a w x h picture: closed at 1 and 11, widest at 6.
void paintMouth(cairo_t* cr, int frame, int w, int h);
// Coat item `item`: shirts, dresses and jackets in the item's colour and pattern.
void paintCoat(cairo_t* cr, const Species& sp, int item);
// Accessory item `item`, worn at the neck, the belt or held, as the animal's style says.
void paintAccessory(cairo_t* cr, const Species& sp, int item);
// Headwear item `item` (the dog's jewelry uses the same slot).
void paintHeadwear(cairo_t* cr, const Species& sp, int item);
// Entertainment item `item`, a toy drawn centred in `box` of its picture
// (x, top: its top-left corner from the picture's top left; y down).
void paintToy(cairo_t* cr, int item, const Box& box);
// The whole animal of a body type: body, head and eyes item `eyes`, in body coordinates.
void paintAnimal(cairo_t* cr, const Species& sp, int bodyType, int item, int eyes);

}  // namespace assetgen
