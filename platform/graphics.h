// The software graphics layer: bitmaps, palettes, drawing contexts and the
// drawing calls.
#pragma once

#include "platform/graphics_bitmap.h"
#include "platform/graphics_dc.h"
#include "platform/graphics_draw.h"
#include "platform/graphics_palette.h"
