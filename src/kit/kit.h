// Everything a window's contents routine needs from the kit.
#pragma once

#include "kit/draw.h"
#include "kit/font.h"
#include "kit/rect.h"
#include "kit/scroll.h"
#include "kit/surface.h"
#include "kit/text_format.h"
#include "kit/widgets.h"
